// The repeats of a stack's layers' text: a group of items written once with its count,
// "(TiO2:51.9,SiO2:94.3)x10", so that a periodic stack stays short in a link or on a command line.
#pragma once

#include <string>
#include <vector>

namespace model {

// The layers' text with every repeat "(ITEMS)xN" written out N times (N from 1 to 200, no
// nesting), as parse_layers() then reads it; false, and `expanded` empty, for a repeat that is
// malformed.
bool expand_repeats(const std::string& text, std::string& expanded);

// The layers' text of a stack's items, a run of one group of items repeated written as
// "(ITEMS)xN", the group that saves the most text first.
std::string folded_repeats(const std::vector<std::string>& items);

}  // namespace model
