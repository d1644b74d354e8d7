#pragma once
// The start-up benchmark runs each program start as a child process of itself, so that every
// measurement includes loading the libraries, the application object and the first paint.

namespace uibench {

// When argv asks for a child run, runs it and returns its exit code; otherwise returns -1.
int runChildIfAsked(int argc, char** argv);

}  // namespace uibench
