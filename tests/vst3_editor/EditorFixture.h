// The fixture of the editor window tests: an Xvfb server (the test is skipped only when Xvfb
// is not installed), the test's own input connection, and no X error by the end.
#pragma once

#include "tests/vst3_editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace editor_test {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { StartServer(true); }
    void TearDown() override { EXPECT_EQ(XErrorCount(), 0); }

    void StartServer(bool withSharedMemory)
    {
        server_ = std::make_unique<XvfbServer>(withSharedMemory);
        if (!server_->Running()) {
            if (server_->Problem() == "Xvfb is not installed")
                GTEST_SKIP() << server_->Problem();
            FAIL() << server_->Problem();
        }
        input_ = std::make_unique<XInput>();
        ASSERT_NE(input_->Get(), nullptr);
        ASSERT_TRUE(input_->HasXTest());
        StartCountingXErrors();
    }

    XInput& Input() { return *input_; }

    // The root position of an editor pixel of the window.
    void EditorPoint(const tdl::host::EditorWindow& window, int x, int y, int* rootX, int* rootY)
    {
        input_->ToRoot(window.WindowId(), x, y, rootX, rootY);
    }
    void ClickEditor(tdl::host::EditorWindow& window, int x, int y, unsigned button = 1)
    {
        int rx = 0, ry = 0;
        EditorPoint(window, x, y, &rx, &ry);
        input_->Click(rx, ry, button);
    }
    // Lets a few redraw ticks pass.
    static void Settle(tdl::host::EditorWindow& window) { window.Run(std::chrono::milliseconds(150)); }

private:
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XInput> input_;
};

} // namespace editor_test
