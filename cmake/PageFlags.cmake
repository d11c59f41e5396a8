# Compiler and linker flags of the page (Emscripten's clang), set before any target exists.

set(CMAKE_CXX_EXTENSIONS OFF) # -std=c++20: the page has no use for GNU extensions

# Small code: size optimisation with link-time optimisation (10 KB less), and WebAssembly
# exceptions in place of the JavaScript emulation (110 KB less, no JavaScript round trip around
# every call inside a try; Chrome 95, Firefox 100, Safari 15.2).
add_compile_options(-Oz -flto -fwasm-exceptions)
add_link_options(-Oz -flto -fwasm-exceptions)

# Clang's warnings; the host's set is GCC's. Emscripten's libc++ keeps coroutines in
# std::experimental and clang says so at every co_await: nothing our code can change.
set(RUNNER_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-declarations
    -Wno-deprecated-experimental-coroutine -Werror)

# Emscripten's toolchain finds nothing of the host's, and -I/usr/include would pull in the host's
# C headers: the header-only libraries come in through a folder of links. A system folder, so
# their warnings (glm's deprecated volatile) are not ours.
set(PAGE_HEADER_LINKS ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${PAGE_HEADER_LINKS})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "page: /usr/include/${lib} is missing (scripts/setup.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${PAGE_HEADER_LINKS}/${lib} SYMBOLIC)
endforeach()
add_library(page_system_headers INTERFACE)
target_include_directories(page_system_headers SYSTEM INTERFACE ${PAGE_HEADER_LINKS})
