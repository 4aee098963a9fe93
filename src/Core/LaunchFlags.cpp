#include "Core/LaunchFlags.h"

#include <QCoreApplication>

LaunchFlags LaunchFlags::parse(const QStringList& arguments) {
    const auto valueOf = [&arguments](const char* flag) -> std::optional<QString> {
        const qsizetype index = arguments.indexOf(flag);
        return index >= 0 && index + 1 < arguments.size() ? std::optional(arguments[index + 1]) : std::nullopt;
    };
    LaunchFlags flags{
        .mock = arguments.contains("--mock"),
        .onboarding = arguments.contains("--onboarding"),
        .resetOnboarding = arguments.contains("--reset-onboarding"),
        .toggleListening = arguments.contains("--toggle-listening"),
        .selfTestSupabase = arguments.contains("--selftest-supabase"),
        .selfTestNavigator = arguments.contains("--selftest-quillo-nav"),
        .iconFolder = valueOf("--render-icons"),
        .snapshotFolder = valueOf("--snapshot"),
    };
    flags.isHeadless = flags.selfTestSupabase || flags.selfTestNavigator || arguments.contains("--render-icons") ||
                       arguments.contains("--snapshot");
    return flags;
}

const LaunchFlags& LaunchFlags::current() {
    static const LaunchFlags flags = parse(QCoreApplication::arguments());
    return flags;
}
