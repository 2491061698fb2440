#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/system/notifier.h"

namespace kv::testsupport {

// A Notifier that records every message and answers questions from a queue (default: No).
class RecordingNotifier : public kv::Notifier {
public:
    struct Message {
        std::string title;   // CP932, as core code passed it
        std::string text;
        kv::MessageIcon icon;
        bool question = false;
    };

    void showMessage(std::string_view title, std::string_view text, kv::MessageIcon icon) override
    {
        messages.push_back({std::string(title), std::string(text), icon, false});
    }
    bool askYesNo(std::string_view title, std::string_view text) override
    {
        messages.push_back({std::string(title), std::string(text), kv::MessageIcon::Question, true});
        if (answers.empty())
            return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }

    // The texts of the messages so far, in order.
    [[nodiscard]] std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto &m : messages)
            t.push_back(m.text);
        return t;
    }

    std::vector<Message> messages;
    std::deque<bool> answers;
};

} // namespace kv::testsupport
