/*
 * Checks how an engine program is found and how its version is read, with small shell scripts
 * standing in for real engines. The search goes from the environment variable to the application's
 * own folder, then to the private roots in their order, and last to PATH. A program from a private
 * root is started through the loader in that root, which is why a Program keeps its path apart
 * from its executable. Two of the tests need the real llama-server that setup provides.
 */
#include "Platform/Engines/Engines.h"

#include "TestSupport/Testing.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString name = "velmora-test-engine";
const QString variable = "VELMORA_TEST_ENGINE";

QString program(const QString& path, const QByteArray& script = "#!/bin/sh\necho 'version: 1.2.3 (test)'\n") {
    const QString written = Sandbox::write(path, script);
    QFile::setPermissions(written, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return written;
}

/// A private folder as setup lays it out: the program and the folder's own loader.
QString privateRoot(const QString& folder, bool hasLoader = true) {
    // The loader is a shell script too, as the search test looks for it but does not run it.
    // Without it the root still holds the program, yet the search must pass the root over.
    program(folder + "/usr/bin/" + name);
    if (hasLoader)
        program(folder + "/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2");
    return Sandbox::path(folder);
}

// Path and executable are the same and there are no leading arguments: the program is started
// without a loader.
Engines::Program direct(const QString& path) {
    return {.path = path, .executable = path};
}

TEST(Engines, TheFirstPlaceThatHasTheProgramWins) {
    const QString chosen = program("chosen/" + name);
    const QString onPath = program("bin/" + name);
    const QString root = privateRoot("root");
    const QString loaderless = privateRoot("loaderless", false);
    const QString libraries = root + "/usr/lib/x86_64-linux-gnu";
    // What is started is the loader; it receives the library folders and then the program's path
    // as its leading arguments.
    const Engines::Program throughLoader{
        .path = root + "/usr/bin/" + name,
        .executable = libraries + "/ld-linux-x86-64.so.2",
        .leadingArguments = {"--library-path",
                             libraries + ':' + libraries + "/llama:" + libraries + "/ggml/backends0:" + libraries +
                                 "/pulseaudio",
                             root + "/usr/bin/" + name},
    };
    // PATH is narrowed to the sandbox, so the machine's own programs cannot change the outcome.
    const ScopedEnvironment path("PATH", Sandbox::path("bin"));

    struct Case {
        std::optional<QString> variable;
        QStringList roots;
        std::optional<Engines::Program> expected;
    };
    // The copy in `bin` is on PATH in all four rows, yet wins only in the last, where one root
    // lacks a loader and the other does not exist.
    const QList<Case> cases{
        {chosen, {root}, direct(chosen)},
        {Sandbox::path("gone/" + name), {root}, throughLoader}, // A stale variable hides nothing.
        {std::nullopt, {loaderless, root}, throughLoader},
        {std::nullopt, {loaderless, Sandbox::path("nowhere")}, direct(onPath)},
    };
    for (const Case& test : cases) {
        const ScopedEnvironment chosenOne(variable.toUtf8(), test.variable);
        EXPECT_EQ(Engines::find(name, variable, test.roots), test.expected) << test.variable.value_or("unset");
    }
    EXPECT_TRUE(throughLoader.isPrivate());
    // The caller's arguments follow the leading ones. Dropping `--library-path` and its value
    // leaves the program's path and then `--version`.
    EXPECT_EQ(throughLoader.arguments({"--version"}).mid(2), QStringList({throughLoader.path, "--version"}));

    const ScopedEnvironment nothing("PATH", Sandbox::path("empty"));
    EXPECT_EQ(Engines::find(name, variable, {}), std::nullopt);
}

TEST(Engines, AProgramBesideVelmoraComesBeforeThePrivateFolder) {
    const QString beside = QCoreApplication::applicationDirPath() + '/' + name;
    program(beside);
    EXPECT_EQ(Engines::find(name, variable, {privateRoot("root")}), direct(beside));
    // This copy lies beside the test program itself, so it is removed by hand; left there, it
    // would be found before the private roots and PATH in other tests.
    QFile::remove(beside);
}

TEST(Engines, TheVersionIsTheProofThatTheProgramRuns) {
    struct Case {
        QByteArray script;
        QString expected;
    };
    // The first script shows that the text after `version: ` is taken from its line and the next
    // line is ignored. The second fails to start, and its error output becomes part of the
    // message. The third runs well but names no version, which is an error as well.
    const QList<Case> cases{
        {"#!/bin/sh\necho 'version: 0.7.0 (build 1, commit Debian)'\necho built with cc\n",
         "0.7.0 (build 1, commit Debian)"},
        {"#!/bin/sh\necho 'ld.so: libggml.so.0: cannot open shared object file' >&2\nexit 127\n",
         name + " does not run: ld.so: libggml.so.0: cannot open shared object file"},
        {"#!/bin/sh\necho usage\n", name + " does not say its version."},
    };
    for (const Case& test : cases) {
        const auto version = await(Engines::version(direct(program("bin/" + name, test.script))));
        EXPECT_EQ(version ? *version : version.error().message, test.expected) << test.script.toStdString();
    }
    const auto gone = await(Engines::version(direct(Sandbox::path("bin/gone"))));
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().kind, Failure::Kind::unavailable);
}

TEST(Engines, TheProgramLooksOnlyInItsOwnFolderUnlessTheVariableNamesOthers) {
    // /usr/lib/velmora for /usr/bin/Velmora; a build's lib/velmora leads to the engines that setup unpacked.
    const QString own = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/velmora");
    EXPECT_EQ(Engines::privateRoots(), QStringList{own});
    // No roots are passed, so the search uses the default ones; the path checked below must lie in
    // the program's own folder.
    const auto server = Engines::find("llama-server", variable);
    ASSERT_TRUE(server) << "scripts/setup provides llama-server";
    EXPECT_TRUE(server->path.startsWith(own + '/')) << server->path.toStdString();

    // The variable replaces the default root instead of adding to it, and a colon separates
    // folders: `/opt/a:/opt/b` gives two.
    for (const auto& [value, expected] :
         std::initializer_list<std::pair<QString, QStringList>>{{"", {}}, {"/opt/a:/opt/b", {"/opt/a", "/opt/b"}}}) {
        const ScopedEnvironment roots("VELMORA_ENGINES", value);
        EXPECT_EQ(Engines::privateRoots(), expected) << value;
    }
}

TEST(Engines, TheBuildsOwnServerRuns) {
    const auto server = Engines::find("llama-server", variable);
    ASSERT_TRUE(server) << "scripts/setup provides llama-server";
    const auto version = await(Engines::version(*server));
    ASSERT_TRUE(version) << version.error().message;
    // Two numbers joined by a dot are all that is asked, so a newer engine passes too.
    EXPECT_THAT(version->toStdString(), testing::ContainsRegex("^[0-9]+\\.[0-9]+"));
}

} // namespace
