#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cardinex {

// Where a conversion reports what it is doing: two status lines and a progress bar. Every call
// also lets pending user-interface events be processed, so a window stays responsive while the
// work goes on.
class StatusSink {
public:
    virtual ~StatusSink() = default;

    virtual void ShowStatus(const std::string& text) = 0;     // first status line
    virtual void ShowSubStatus(const std::string& text) = 0;  // second line; "" clears it
    virtual void ShowProgress(std::int32_t percent) = 0;      // 0 to 100
};

// The sink of a conversion without an owner: it shows nothing and only runs the given event
// pump, if any.
class IdleStatusSink : public StatusSink {
public:
    explicit IdleStatusSink(std::function<void()> processEvents = {})
        : processEvents_(std::move(processEvents)) {}

    void ShowStatus(const std::string&) override { ProcessEvents(); }
    void ShowSubStatus(const std::string&) override { ProcessEvents(); }
    void ShowProgress(std::int32_t) override { ProcessEvents(); }

private:
    void ProcessEvents() {
        if (processEvents_) processEvents_();
    }

    std::function<void()> processEvents_;
};

}  // namespace cardinex
