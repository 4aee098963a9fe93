#pragma once

#include <QString>

/// What a request says about the user who made it. Each is empty when the request says no such thing.
namespace ProfileLearning {

/// "José" from "Call me José and be brief"; nothing from "Call me a taxi".
QString name(const QString& request);

/// "I prefer short answers"
QString preference(const QString& request);

/// "I'm building a telescope"
QString project(const QString& request);

} // namespace ProfileLearning
