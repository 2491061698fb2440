#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/jvlink/jvlink.h"

namespace kv::testsupport {

// A JV-Link whose answers a test scripts: per "spec key" an open result and the reads that follow
// (a record, or a bare result code). Every call is logged ("JVRTOpen 0B12 20260103", "JVClose").
class ScriptedJVLink : public jvlink::JVLink {
public:
    struct Read {
        int result = 0;          // > 0: the record below is delivered
        std::string record;      // without CR LF
        bool raise = false;      // throws instead of answering
    };
    struct Stream {
        int openResult = 0;
        std::deque<Read> reads;  // after the last one, 0 (end of data)
    };

    int JVInit(std::string_view id) override
    {
        log.push_back("JVInit " + std::string(id));
        return initResult;
    }
    int JVSetUIProperties() override { return 0; }
    int JVOpen(std::string_view, std::string_view, int, jvlink::OpenCounts &) override { return -1; }
    int JVRTOpen(std::string_view spec, std::string_view key) override
    {
        std::string name = std::string(spec) + " " + std::string(key);
        log.push_back("JVRTOpen " + name);
        auto it = streams.find(name);
        if (it == streams.end()) {
            m_open = nullptr;
            return -1;
        }
        m_open = it->second.openResult == 0 ? &it->second : nullptr;
        return it->second.openResult;
    }
    int JVRead(std::string &buffer, int, std::string &fileName) override
    {
        fileName = "file.jvd";
        buffer.clear();
        if (m_open == nullptr || m_open->reads.empty())
            return 0;
        Read r = m_open->reads.front();
        m_open->reads.pop_front();
        if (r.raise)
            throw std::runtime_error("read failed");
        if (!r.record.empty()) {
            buffer = r.record + "\r\n";
            return static_cast<int>(buffer.size());
        }
        return r.result;
    }
    int JVFiledelete(std::string_view fileName) override
    {
        log.push_back("JVFiledelete " + std::string(fileName));
        return 0;
    }
    int JVClose() override
    {
        log.push_back("JVClose");
        m_open = nullptr;
        return closeResult;
    }
    std::string versionText() override { return "0490"; }

    // Adds a stream that delivers the records, in order.
    void serve(const std::string &spec, const std::string &key, std::vector<std::string> records)
    {
        Stream &s = streams[spec + " " + key];
        for (std::string &r : records)
            s.reads.push_back({1, std::move(r), false});
    }

    int initResult = 0;
    int closeResult = 0;
    std::map<std::string, Stream> streams;
    std::vector<std::string> log;

private:
    Stream *m_open = nullptr;
};

} // namespace kv::testsupport
