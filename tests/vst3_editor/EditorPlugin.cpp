/*
 * Implements the in-process plug-in harness and its helpers. RecordingHandler turns each begin,
 * perform and end call into one text line in events. LocalPlugin creates the plug-in, initialises
 * it with a host context, installs that handler, and switches processing on and off around runs of
 * stereo blocks. BackgroundAudio runs those blocks on its own thread with changing parameters
 * until Stop. The LocalPlugin destructor stops processing before terminate and release, so it can
 * be destroyed whether or not processing was started.
 */
#include "tests/vst3_editor/EditorPlugin.h"

#include "core/Creation.h"
#include "tests/vst3_plugin/BundleHarness.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace editor_test {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
std::string Event(const char* what, ParamID id)
{
    return std::string(what) + " " + std::to_string(id);
}
} // namespace

tresult PLUGIN_API RecordingHandler::beginEdit(ParamID id)
{
    events.push_back(Event("begin", id));
    return kResultOk;
}

tresult PLUGIN_API RecordingHandler::performEdit(ParamID id, ParamValue value)
{
    char number[32];
    // %g drops trailing zeros, so 1.0 is recorded as "perform 43 1" and 0.6 as "0.6", matching the
    // strings the tests compare against.
    std::snprintf(number, sizeof number, " %g", value);
    events.push_back(Event("perform", id) + number);
    return kResultOk;
}

tresult PLUGIN_API RecordingHandler::endEdit(ParamID id)
{
    events.push_back(Event("end", id));
    return kResultOk;
}

LocalPlugin::LocalPlugin(FUnknown* context)
    : plug_(CreateTarvixDuskline())
    , handler_(tdl::host::MakeHostObject<RecordingHandler>())
{
    const auto application = tdl::host::MakeHostObject<tdl::host::HostApplication>();
    // Stored in context_ so that the context passed to initialize outlives this constructor,
    // including the default HostApplication made just above.
    context_ = tdl::host::IPtr<FUnknown>::Share(context ? context : application.get());
    plug_->initialize(context_.get());
    plug_->setComponentHandler(handler_.get());
}

LocalPlugin::~LocalPlugin()
{
    // StopProcessing returns at once when processing was never started.
    StopProcessing();
    plug_->terminate();
    // The cast picks the IComponent base, so the release call names a single base.
    static_cast<IComponent*>(plug_)->release();
}

void LocalPlugin::StartProcessing()
{
    SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
    plug_->setBusArrangements(&in, 1, &out, 1);
    ProcessSetup setup { kRealtime, kSample32, kBlock, 48000.0 };
    plug_->setupProcessing(setup);
    plug_->setActive(1);
    plug_->setProcessing(1);
    processing_ = true;
}

void LocalPlugin::StopProcessing()
{
    if (!processing_)
        return;
    plug_->setProcessing(0);
    plug_->setActive(0);
    processing_ = false;
}

bool LocalPlugin::ProcessBlocks(int count)
{
    bundle_test::HostBlock block(2, kBlock, false);
    bundle_test::SetStereoTestInput(block, kBlock, 48000.0);
    for (int i = 0; i < count; ++i) {
        if (block.Run(Processor(), kBlock) != kResultOk)
            return false;
    }
    return true;
}

bool LocalPlugin::ProcessSilence(int count)
{
    bundle_test::HostBlock block(2, kBlock, false);
    for (int i = 0; i < count; ++i) {
        if (block.Run(Processor(), kBlock) != kResultOk)
            return false;
    }
    return true;
}

BackgroundAudio::BackgroundAudio(LocalPlugin& plugin)
    : thread_([this, &plugin] {
        bundle_test::HostBlock block(2, LocalPlugin::kBlock, false);
        bundle_test::SetStereoTestInput(block, LocalPlugin::kBlock, 48000.0);
        // The order here fixes the getParameterData indices below: 0 routing, 1 parameter 22, 2
        // input gain.
        auto changes
            = bundle_test::MakeChanges({ { kRoutingParam, 0.0 }, { 22, 1.0 }, { kInputGainParam, 0.5 } });
        for (int call = 0; !done_; ++call) {
            int32 index = 0;
            // Call 7, for example, sends routing 1/5 = 0.2, parameter 22 = 1 and input gain 0.7;
            // routing cycles through 6 values and the gain through 10.
            changes->getParameterData(0)->addPoint(0, (call % 6) / 5.0, index);
            changes->getParameterData(1)->addPoint(0, call % 2, index);
            changes->getParameterData(2)->addPoint(0, (call % 10) / 10.0, index);
            if (block.Run(plugin.Processor(), LocalPlugin::kBlock, changes.get()) != kResultOk)
                ++failures_;
        }
    })
{
}

int BackgroundAudio::Stop()
{
    // A second call (the destructor after an explicit Stop) finds the thread already joined and
    // only returns the count.
    done_ = true;
    if (thread_.joinable())
        thread_.join();
    return failures_.load();
}

void ExpectOneGesture(const std::vector<std::string>& events, int param)
{
    const std::string id = std::to_string(param);
    // ASSERT leaves the function on failure, so front and back are never read from a shorter list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "begin " + id);
    EXPECT_EQ(events.back(), "end " + id);
    // The trailing space makes this a prefix test that rejects a different parameter: for id 35,
    // "perform 350 1" does not match.
    for (std::size_t i = 1; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i].rfind("perform " + id + " ", 0), 0u) << events[i];
}

} // namespace editor_test
