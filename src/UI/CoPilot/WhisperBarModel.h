/*
 * Gives the pill one set of properties for both a waiting suggestion and a run in progress, with
 * isOrganizing telling them apart.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AlwaysOnCoPilotService;

/// The co-pilot's suggestion and the progress of its run, for `CoPilotWhisperBar`.
class WhisperBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the pill's window")
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool isOrganizing READ isOrganizing NOTIFY changed)
    Q_PROPERTY(QString remainingBadge READ remainingBadge NOTIFY changed)
    Q_PROPERTY(QString remainingDescription READ remainingDescription NOTIFY changed)
    Q_PROPERTY(QString acceptKey READ acceptKey NOTIFY changed)

public:
    explicit WhisperBarModel(AlwaysOnCoPilotService& coPilot);

    QString message() const;
    QString hint() const;
    bool isOrganizing() const;
    QString remainingBadge() const;
    QString remainingDescription() const;
    QString acceptKey() const;

    Q_INVOKABLE void accept();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    // Announces all the properties at once, so bindings to each of them are read again.
    void changed();

private:
    // Not owned, and used by every getter, so the service must outlive the model.
    AlwaysOnCoPilotService& m_coPilot;
};
