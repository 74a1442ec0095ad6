// Every call the game makes to the stand-in services, in order, for tests to read.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ServiceCall {
    std::string service;    // "ads", "consent", "gameServices", "store", "analytics"
    std::string operation;  // the interface's method name
    std::string detail;     // its main argument (unit id, product id, event name...), never a secret

    bool operator==(const ServiceCall&) const = default;
};

class ServiceCallLog {
public:
    void Record(std::string service, std::string operation, std::string detail = "");
    const std::vector<ServiceCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    // "service.operation(detail)" per call, for readable test failures.
    std::vector<std::string> Lines() const;

private:
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
