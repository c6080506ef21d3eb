// The renderer's GL functions, looked up by name from whatever the context offers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/gl.h"

namespace {

// Stands in for the driver: every name has an address of its own except the ones listed missing.
std::set<std::string> gMissing;
std::map<std::string, int> gAddresses;

void* fakeLookup(const char* name) {
    if (gMissing.count(name)) return nullptr;
    return &gAddresses[name];
}

std::map<std::string, void*> current() {
    std::map<std::string, void*> table;
#define LANESPLIT_GL_READ(type, name) table[#name] = reinterpret_cast<void*>(name);
    LANESPLIT_GL_FUNCTIONS(LANESPLIT_GL_READ)
#undef LANESPLIT_GL_READ
    return table;
}

std::map<std::string, void*> gSaved;
void* savedLookup(const char* name) {
    return gSaved[name];
}

TEST(GlFunctions, ReportsExactlyWhatTheDriverLacks) {
    gSaved = current();
    struct Case {
        std::set<std::string> missing;
        std::vector<std::string> reported;  // in the table's order
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"glClear"}, {"glClear"}},
        {{"glViewport", "glActiveTexture", "glFenceSync"}, {"glActiveTexture", "glFenceSync", "glViewport"}},
        {{"glNotARealFunction"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported.empty() ? std::string("none") : c.reported.front());
        gMissing = c.missing;
        EXPECT_EQ(engine::loadGlFunctions(&fakeLookup), c.reported);
        for (const auto& [name, address] : current()) {
            if (c.missing.count(name))
                EXPECT_EQ(address, nullptr) << name;
            else
                EXPECT_EQ(address, static_cast<void*>(&gAddresses[name])) << name;
        }
    }
    // What a window loaded before stays for the tests after.
    gMissing.clear();
    engine::loadGlFunctions(&savedLookup);
    EXPECT_EQ(current(), gSaved);
}

}  // namespace
