// The holder of the test executables' precompiled header (cmake/PrecompiledHeaders.cmake); it has no
// code of its own.
