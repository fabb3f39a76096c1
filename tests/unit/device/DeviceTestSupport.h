/*
 * Lets device tests move time by hand, so delays are exact and nothing really waits. A fixture
 * derives from ManualLoop and builds its service on that loop; one that overrides SetUp has to
 * call the base version, which makes the loop current.
 */
#pragma once
// A manual-clock loop, captured traces and a recorder of the event types a service dispatches.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "support/TempDir.h"

namespace devicetest {

class EventRecorder {
public:
    void listen(rt::EventDispatcher& source, std::initializer_list<const char*> types) {
        for (const char* type : types) {
            // The listener keeps a pointer to this recorder, so the recorder must stay in place
            // for as long as the source can dispatch.
            source.addEventListener(type, [this](rt::Event& e) { _types.push_back(e.type()); });
        }
    }
    const std::vector<std::string>& types() const { return _types; }
    void clear() { _types.clear(); }

private:
    std::vector<std::string> _types;
};

struct ManualLoop : ::testing::Test {
    // Declared before the loop, which is constructed from it.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::TraceCapture traces;
    EventRecorder events;

    void SetUp() override { loop.makeCurrent(); }

    bool traced(const std::string& fragment) const { return traces.contains(fragment); }
    std::string allTraces() const {
        std::string all;
        for (const auto& l : traces.lines()) all += l + "\n";
        return all;
    }
};

using TempDir = testutil::TempDir;

}  // namespace devicetest
