#pragma once

#include <string_view>

namespace kv {

enum class MessageIcon {
    Information,   // notices, refusals and errors alike
    Exclamation,   // start-up failures, damaged data and the few other warnings that ask for it
    Question,
};

// How core code shows a message or asks a question. The UI implements it with message boxes;
// tests record the calls and compare the exact texts. Titles and texts are Shift-JIS (CP932).
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void showMessage(std::string_view title, std::string_view text, MessageIcon icon) = 0;
    // Yes/No with the question icon; true only on Yes.
    [[nodiscard]] virtual bool askYesNo(std::string_view title, std::string_view text) = 0;
};

} // namespace kv
