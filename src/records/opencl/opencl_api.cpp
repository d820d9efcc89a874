#include "records/opencl/opencl_api.h"

#include <atomic>

namespace {

std::atomic<const OpenClApi*> scoped{nullptr};

}  // namespace

const OpenClApi* CurrentOpenCl(std::string& whyNone) {
    if (const OpenClApi* api = scoped.load()) return api;
    return SystemOpenCl(whyNone);
}

ScopedOpenClApi::ScopedOpenClApi(const OpenClApi& api) : previous_(scoped.exchange(&api)) {}

ScopedOpenClApi::~ScopedOpenClApi() { scoped.store(previous_); }
