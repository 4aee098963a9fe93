/*
 * Checks how the machine's memory size sets the tier label, the warnings and the choice of brain.
 * Both tests put a value in VELMORA_SIM_RAM_GB before they take a snapshot: a usable size replaces
 * the real one, and anything else must leave the installed size in force.
 */
#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/HardwareProfile.h"
#include "Brain/Local/MemoryTelemetry.h"
#include "Platform/Machine/Machine.h"
#include "TestSupport/Testing.h"

TEST(Hardware, MemorySizeDecidesLabelCautionsAndTiers) {
    const QString slow = "Requires 16GB+ RAM for smooth speed";
    const struct {
        int size;
        QString label;
        QString orvennCaution;
        qsizetype runnable;
        BrainTier recommended;
    } cases[] = {
        {4, "4 GB", slow, 1, BrainTier::nimbel},
        {11, "8 GB", slow, 1, BrainTier::nimbel},
        {15, "16 GB", slow, 1, BrainTier::nimbel},
        {16, "16 GB", "Tight on 16 GB · best with 24 GB+", 2, BrainTier::tovan},
        {24, "24 GB", "", 3, BrainTier::tovan},
        {28, "32 GB+", "", 3, BrainTier::tovan},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.size);
        const ScopedEnvironment simulated("VELMORA_SIM_RAM_GB", QString::number(expected.size));
        const auto snapshot = MemoryTelemetry::snapshot();
        const auto profile = HardwareProfile::current();
        EXPECT_EQ(snapshot.tierLabel(), expected.label);
        // Widening to 64 bits comes before the shift, since even 4 << 30 overflows an int. A
        // simulated machine reports 45% as used: for 16 GB that is 17179869184 * 45 / 100 =
        // 7730941132 bytes.
        EXPECT_EQ(snapshot.used, (qint64(expected.size) << 30) * 45 / 100);
        EXPECT_EQ(BrainCatalog::spec(BrainTier::orvenn).cautionText(profile.memoryGB).value_or(""),
                  expected.orvennCaution);
        EXPECT_EQ(profile.runnableTiers().size(), expected.runnable);
        EXPECT_EQ(profile.recommendedTier(), expected.recommended);
    }
}

TEST(Hardware, AnImpossibleSimulatedSizeLeavesTheRealOne) {
    // The last text is a valid number, 2^33, but as gigabytes it would be 2^63 bytes, one more
    // than a qint64 holds.
    for (const char* text : {"", "0", "-8", "eight", "8.5", "8589934592"}) {
        const ScopedEnvironment simulated("VELMORA_SIM_RAM_GB", text);
        const auto snapshot = MemoryTelemetry::snapshot(QCoreApplication::applicationPid());
        EXPECT_EQ(snapshot.total >> 30, Machine::installedMemoryGB()) << text;
        EXPECT_GT(snapshot.used, 0);
        EXPECT_LT(snapshot.used, snapshot.total);
    }
}
