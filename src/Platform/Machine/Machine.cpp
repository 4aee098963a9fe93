/*
 * Answers questions about the hardware, the session and the account from small text files under
 * /proc and /sys, with system calls and Qt for the rest. Values in /proc pass through one chain:
 * contents() reads and trims a file, field() picks a line by its name, and kibibytesField() turns
 * that into bytes. An unreadable file becomes empty text at the start of the chain, so callers see
 * a failure as an empty string, zero or nullopt. No reading is kept between calls.
 */
#include "Platform/Machine/Machine.h"

#include "Support/Files.h"

#include <QDir>
#include <QHash>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cmath>

namespace {

QByteArray contents(const QString& path) {
    return Files::read(path).value_or(QByteArray()).trimmed();
}

/// The value of the first "name: value" line of a /proc file.
QByteArray field(const QString& path, QByteArrayView name) {
    for (const QByteArray& line : contents(path).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The names in /proc/cpuinfo are padded with tabs before the colon, so they are trimmed
        // before the comparison. Lines with no colon, or nothing before it, are passed over.
        if (colon > 0 && line.left(colon).trimmed() == name)
            return line.mid(colon + 1).simplified();
    }
    return {};
}

std::optional<qint64> kibibytesField(const QString& path, QByteArrayView name) {
    bool isNumber = false;
    // "16384 kB" splits into "16384" and the unit, and gives 16777216 bytes. A missing field still
    // splits into one empty item, so first() is valid and the conversion reports the failure.
    const qint64 kibibytes = field(path, name).split(' ').first().toLongLong(&isNumber);
    return isNumber ? std::optional(kibibytes * 1024) : std::nullopt;
}

} // namespace

QString Machine::processorName() {
    const QByteArray brand = field("/proc/cpuinfo", "model name");
    // Some ARM kernels give no "model name" but name the board under "Model". The comparison heeds
    // case, so the numeric "model" line of x86 is not taken for it.
    return brand.isEmpty() ? field("/proc/cpuinfo", "Model") : brand;
}

int Machine::coreCount() {
    return QThread::idealThreadCount();
}

int Machine::physicalCoreCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Fails when the kernel's mask is larger than cpu_set_t; the answer then counts hardware
    // threads, not cores.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return std::max(1, coreCount());
    // Threads of one core share a package and a core id, so two processors that both give "0/3"
    // count once. The package is in the key because core ids repeat from socket to socket.
    QSet<QByteArray> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        const QString topology = QString("/sys/devices/system/cpu/cpu%1/topology/").arg(cpu);
        const QByteArray core = contents(topology + "core_id");
        // Without a topology, each processor counts as a core.
        cores.insert(core.isEmpty() ? QByteArray::number(cpu) + "/"
                                    : contents(topology + "physical_package_id") + '/' + core);
    }
    return std::max<int>(1, static_cast<int>(cores.size()));
}

QString Machine::systemName() {
    return QSysInfo::prettyProductName();
}

QString Machine::desktopName(const QString& currentDesktops) {
    // By their registered names, which are not always what their users call them.
    static const QHash<QString, QString> usualNames{
        {"gnome", "GNOME"},       {"kde", "KDE Plasma"}, {"xfce", "Xfce"},     {"x-cinnamon", "Cinnamon"},
        {"cinnamon", "Cinnamon"}, {"mate", "MATE"},      {"lxqt", "LXQt"},     {"lxde", "LXDE"},
        {"budgie", "Budgie"},     {"unity", "Unity"},    {"deepin", "Deepin"}, {"pantheon", "Pantheon"},
        {"cosmic", "COSMIC"},
    };
    const QStringList desktops = currentDesktops.split(':', Qt::SkipEmptyParts);
    // A distribution may put its own name before the desktop that it dresses ("ubuntu:GNOME").
    for (const QString& desktop : desktops) {
        if (const auto known = usualNames.constFind(desktop.trimmed().toLower()); known != usualNames.cend())
            return *known;
    }
    // A desktop missing from the table keeps the name that the session gave it.
    return desktops.isEmpty() ? QString() : desktops.first().trimmed();
}

QString Machine::userFullName() {
    const passwd* account = getpwuid(getuid());
    // The account's comment field is a list with commas and the full name first: "Jane Doe,Room
    // 5,," gives "Jane Doe".
    return account ? QString::fromLocal8Bit(account->pw_gecos).section(',', 0, 0).trimmed() : QString();
}

qint64 Machine::memoryBytes() {
    return kibibytesField("/proc/meminfo", "MemTotal").value_or(0);
}

std::optional<int> Machine::simulatedMemoryGB() {
    const int size = qEnvironmentVariable("VELMORA_SIM_RAM_GB").toInt();
    // An unset variable or one that is not a number converts to 0, and so counts as absent.
    return size > 0 ? std::optional(size) : std::nullopt;
}

int Machine::installedMemoryGB() {
    return installedMemoryGB(memoryBytes());
}

int Machine::installedMemoryGB(qint64 usableBytes) {
    // Firmware, graphics and the kernel keep a few percent; modules come in even sizes, and in fours in big machines.
    const double usable = static_cast<double>(usableBytes) / (1 << 30);
    const int step = usable > 20 ? 4 : usable > 4 ? 2 : 1;
    // 15.5 usable takes step 2: 7.75 less 0.02 rounds up to 8, which gives 16. The 0.02 absorbs a
    // slight excess: 16.03 would otherwise round up to 18.
    return static_cast<int>(std::ceil(usable / step - 0.02)) * step;
}

std::optional<qint64> Machine::availableMemoryBytes() {
    return kibibytesField("/proc/meminfo", "MemAvailable");
}

std::optional<qint64> Machine::privateMemoryBytes(qint64 pid) {
    return kibibytesField(QString("/proc/%1/status").arg(pid), "RssAnon");
}

std::optional<qint64> Machine::freeDiskBytes(const QString& path) {
    QString existing = QFileInfo(path).absoluteFilePath();
    // statvfs() needs a path that exists, so this climbs to the nearest existing folder. The path
    // was made absolute first, so the climb ends at "/" at the latest.
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).absolutePath();
    struct statvfs volume{};
    if (statvfs(QFile::encodeName(existing).constData(), &volume) != 0)
        return std::nullopt;
    // f_bavail leaves out the blocks reserved for root, and is counted in units of f_frsize.
    return static_cast<qint64>(volume.f_bavail * volume.f_frsize);
}

std::optional<Machine::Battery> Machine::battery(const QString& powerSupplies) {
    for (const QFileInfo& supply : QDir(powerSupplies).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto fact = [&supply](const char* name) { return contents(supply.filePath() + '/' + name); };
        // A wireless mouse or keyboard reports its battery with the scope "Device". The first
        // supply that passes wins.
        if (fact("type") != "Battery" || fact("scope") == "Device" || fact("capacity").isEmpty())
            continue;
        const QByteArray status = fact("status");
        // "Full" and "Not charging" both mean mains power without charging, so only "Discharging"
        // counts as running on the battery.
        return Battery{fact("capacity").toInt(), status == "Charging", status != "Discharging"};
    }
    return std::nullopt;
}
