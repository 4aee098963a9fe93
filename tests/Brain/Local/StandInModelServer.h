#pragma once

#include "TestSupport/Sandbox.h"

#include <QJsonObject>
#include <QStringList>

/// How the stand-in behaves.
struct ModelServerScript {
    QStringList replies{"Hello from the local brain."}; ///< One for each chat request of a launch; the last repeats.
    int loadingPolls = 1;                               ///< How often /health says 503 first; -1 for ever.
    QString refusedModel;                               ///< It exits at once when its model's path contains this.
    bool ignoresTerminate = false;
    bool stallsReply = false;        ///< A reply's words are sent, and then nothing more.
    bool stallsReadAhead = false;    ///< A read of more than the shared prompt is never answered.
    bool templateTakesTools = false; ///< What /props says of the model's chat template.
    int bindsAfterMs = 0;            ///< How long it takes before it binds its port.
};

struct ModelServerLaunch {
    qint64 pid = 0;
    QStringList arguments;
    QString key;
    QString port; ///< As its environment gave it.

    QString option(const QString& name) const { return arguments.value(arguments.indexOf(name) + 1); }
    bool isAlive() const;
};

/// While it lives, this process and its children find a stand-in program where they look for `llama-server`. The
/// program checks the key and streams scripted replies word by word.
class StandInModelServer {
public:
    explicit StandInModelServer(const ModelServerScript& script = {});

    /// For the launches from now on.
    void setScript(const ModelServerScript& script);

    QList<ModelServerLaunch> launches() const;

    /// The bodies of the chat requests of all launches.
    QList<QJsonObject> requests() const;
    /// The requests that only read a prompt, asking for no tokens.
    QList<QJsonObject> reads() const;
    /// "save 0", "restore 1": what was done with the slots, in order.
    QStringList slotActions() const;

private:
    QString m_folder = Sandbox::path("stand-in-model-server");
    ScopedEnvironment m_program{"VELMORA_LLAMA_SERVER", Sandbox::buildPath("test/StandInLlamaServer")};
    ScopedEnvironment m_location{"STAND_IN_MODEL_SERVER", m_folder};
};
