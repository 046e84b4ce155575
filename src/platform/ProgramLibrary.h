// The program's own libraries that it loads when first needed rather than at start: each would otherwise
// bring Qt libraries that are loaded and bound at every start of the program, used or not.
#pragma once

#include <QFunctionPointer>

namespace platform {

// The function `function` of the program's library `name` ("zarn_maps" for libzarn_maps.so), the library
// loaded on the first call and kept for the program's life; null, told once on the standard error, when it
// cannot be loaded or lacks the function. The library is where the install puts it beside the program, or,
// for a program that lies in the build tree itself, where the build made it.
QFunctionPointer programFunction(const char* name, const char* function);

} // namespace platform
