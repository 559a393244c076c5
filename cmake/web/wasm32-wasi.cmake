# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later

# WebAssembly (wasm32-wasi) with Debian's LLVM 16: clang-16, lld-16, wasi-libc
# and the C++ library of libc++-16-dev-wasm32 / libc++abi-16-dev-wasm32, found
# in LLVM 16's own folders. Nothing is downloaded.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_AR llvm-ar-16 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-16 CACHE FILEPATH "")

set(HAZELNOOK_WASM_LLVM /usr/lib/llvm-16)
set(CMAKE_SYSROOT /)
set(CMAKE_CXX_FLAGS_INIT "-isystem ${HAZELNOOK_WASM_LLVM}/include/wasm32-wasi/c++/v1 -isystem /usr/include/wasm32-wasi -fno-exceptions")
set(CMAKE_C_FLAGS_INIT "-isystem /usr/include/wasm32-wasi")
# A reactor: the page calls the module's exports, it has no main of its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -L${HAZELNOOK_WASM_LLVM}/lib/wasm32-wasi -L/usr/lib/wasm32-wasi")
