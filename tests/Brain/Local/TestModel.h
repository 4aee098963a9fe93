#pragma once

#include "Brain/Local/BrainCatalog.h"

#include <expected>

/// A small real chat model that the tests run on the real llama-server, as the fixture `TestModel` left it in the
/// cache (see tests/Brain/Local/test-model), by name: "chat".
struct TestModel {
    QString path;
    BrainFile file; ///< As a catalogue would list it.

    /// The reason where it could not be had.
    static std::expected<TestModel, QString> find(const QString& name);

    /// Makes it the tier's only file, installed and checked, in the catalogue and on disk.
    void install(QList<BrainSpec>& catalog, BrainTier tier) const;
};

/// Skips the test plainly where the model could not be had.
#define SKIP_WITHOUT_TEST_MODEL(model, name)                                                                           \
    const auto model##Found = TestModel::find(name);                                                                   \
    if (!model##Found)                                                                                                 \
        GTEST_SKIP() << model##Found.error().toStdString();                                                            \
    const TestModel& model = *model##Found

/// The port that a model server was given in its environment; 0 once it has gone.
quint16 serverPort(qint64 pid);

/// TCP connections to or from this port that either side still holds open, as the kernel lists them.
int openConnections(quint16 port);
