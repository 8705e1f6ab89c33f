// Every text the page shows, in both of its languages, from the C++ table of the page's texts
// (src/bridge/page_texts.cpp), which inline.cmake writes into the page as the JSON of
// #page-texts: a key each, the same keys in both, and "{name}" where say() or fill() puts a
// value in.
export var texts = JSON.parse(document.getElementById("page-texts").textContent);
