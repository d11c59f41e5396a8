// The phone's vibration: pulses and patterns (milliseconds on, off, on, ...) passed to the front
// end's motor, where there is one. Off, or without a motor, nothing happens.
#pragma once
#include <functional>
#include <span>

#include "platform/Service.hpp"

namespace eng {

class Vibration final : public Service {
public:
    // The front end's motor; the span lives only for the call.
    using Motor = std::function<void(std::span<const int> pattern)>;

    void run(World&, FramePhase) override {}
    void setMotor(Motor motor) { motor_ = std::move(motor); }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    void pulse(int milliseconds) {
        const int one[] = {milliseconds};
        pattern(one);
    }
    void pattern(std::span<const int> pattern) {
        if (enabled_ && motor_ && !pattern.empty()) motor_(pattern);
    }

private:
    Motor motor_;
    bool enabled_ = true;
};

} // namespace eng
