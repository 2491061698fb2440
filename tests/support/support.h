#pragma once

// Fixture builders shared by the test suites.
namespace kv::testsupport {
} // namespace kv::testsupport
