#pragma once

#include <string>
#include <vector>

#include "core/status_sink.h"

namespace cardinex {

// Records every status call, in order: "status:TEXT", "sub:TEXT", "progress:N".
class RecordingSink : public StatusSink {
public:
    void ShowStatus(const std::string& text) override { calls.push_back("status:" + text); }
    void ShowSubStatus(const std::string& text) override { calls.push_back("sub:" + text); }
    void ShowProgress(std::int32_t percent) override {
        calls.push_back("progress:" + std::to_string(percent));
    }

    std::vector<std::string> calls;
};

}  // namespace cardinex
