#pragma once
#include <stdexcept>
#include <string>

namespace Utilities {

// The one failure of the JSON value readers: a present value that cannot become
// the asked type (text that is no number, a list given to a number reader, a
// number outside 32 bits). The reply dispatch turns it into a result code.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Utilities
