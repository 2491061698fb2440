#pragma once

namespace kv::shell {
struct ScreenContext;
}

namespace kv::app {

class MdiScreenHost;

// Registers the factory of every screen built into the program (screens.cpp).
void RegisterScreens(MdiScreenHost &host, const shell::ScreenContext &context);

} // namespace kv::app
