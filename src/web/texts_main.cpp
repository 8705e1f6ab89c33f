// Writes the C++ table of the page's texts as JSON to standard output, for the page's join
// (inline.cmake), which puts it into the page: run by node at build time.
#include <cstdio>

#include "bridge/page_texts.h"

int main()
{
    // A line: the runtime writes standard output a line at a time.
    return std::puts(bridge::page_texts_json().c_str()) < 0 ? 1 : 0;
}
