#pragma once
#include <string>
#include <vector>

#include "platform/shutdown_service.h"

namespace tickmind::test {

// Records what would have been shut down; answers with the result a test sets.
class FakeShutdownService final : public ShutdownService {
  public:
    ShutdownResult Request(ShutdownKind kind, bool force) override {
        requests.push_back({kind, force});
        return answer;
    }
    std::vector<ShutdownOrder> requests;
    ShutdownResult answer{true, {}};
};

} // namespace tickmind::test
