#pragma once

namespace kv::app {

class MdiScreenHost;
struct ScreenContext;

// Registers the factory of every screen built into the program (screens.cpp).
void RegisterScreens(MdiScreenHost &host, const ScreenContext &context);

} // namespace kv::app
