/*
 * Checks which renderer names are taken for drawing on the processor.
 */
#include "TestSupport/Testing.h"
#include "UI/Host/Views.h"

namespace {

TEST(Views, TellsARasterizerOnTheProcessorFromAGraphicsCard) {
    // The last name has llvmpipe inside brackets, so a test of how the name begins would miss it.
    for (const char* rasterizer : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                                   "D3D12 (Microsoft Basic Render Driver)", "zink (llvmpipe (LLVM 15.0.6, 256 bits))"})
        EXPECT_TRUE(Views::isSoftwareRasterizer(rasterizer)) << rasterizer;
    // The AMD name mentions LLVM too, so that word alone must not decide.
    for (const char* card :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
          "NVIDIA GeForce RTX 3060/PCIe/SSE2", "virgl (Mesa)", ""})
        EXPECT_FALSE(Views::isSoftwareRasterizer(card)) << card;
}

} // namespace
