#pragma once
// The overhill program: parses the command line and runs the chosen command.
namespace overhill {

int RunProgram(int argc, char** argv);

}  // namespace overhill
