/*
 * Parses the command line, then either exits with the parser's code or runs the application.
 */
#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
  app::AppOptionsResult parsed = app::AppOptionsParser::Parse(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return app::Application(std::move(parsed.options)).Run();
}
