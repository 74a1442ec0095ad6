/*
 * Collects service calls in the order they were made and renders them as text.
 */
#include "platform/services/service_call_log.h"

namespace platform {

void ServiceCallLog::Record(std::string service, std::string operation, std::string detail) {
    calls_.push_back({std::move(service), std::move(operation), std::move(detail)});
}

std::vector<std::string> ServiceCallLog::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    // An empty detail leaves bare brackets, as in "store.Initialize()".
    for (const ServiceCall& call : calls_) lines.push_back(call.service + "." + call.operation + "(" + call.detail + ")");
    return lines;
}

}  // namespace platform
