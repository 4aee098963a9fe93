#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

/// An alert. Without a `declineTitle` it only informs.
struct Confirmation {
    QString title;
    QString message;
    QString acceptTitle = "OK";
    QString declineTitle;
    bool isDestructive = false;
};

/// Lets logic ask the user without knowing about windows.
class Confirmer {
public:
    using Presenter = std::function<QCoro::Task<bool>(Confirmation)>;

    explicit Confirmer(Presenter presenter = {}) : m_presenter(std::move(presenter)) {}
    static Confirmer& shared();

    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    /// True when the user accepted. With nobody to show the alert, nothing is accepted.
    QCoro::Task<bool> confirm(Confirmation confirmation) const;

private:
    Presenter m_presenter;
};
