export function lost() { document.title = "lost"; }
