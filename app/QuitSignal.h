#pragma once
// Ctrl+C or a kill ends a headless run the way closing the window ends a windowed one: through the normal exit,
// so settings are written and the dump and screenshot are made.
namespace app {

void InstallQuitSignalHandlers();
bool QuitSignalled();

}  // namespace app
