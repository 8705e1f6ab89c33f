export function said() { document.title = "said"; }
