// Placeholder until the generated code table lands.
#include "jtext/jtext.h"

namespace jtext {
const std::uint32_t _unitbl[unitbl_size] = {};
}
