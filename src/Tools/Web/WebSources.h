#pragma once

#include "Tools/Web/WebResults.h"
#include "Tools/Web/WebSession.h"

namespace WebSources {

/// The prompt without a leading "search for" or the like.
QString cleanSearchQuery(const QString& prompt);

/// The sources of an instant-answers reply: its abstract, then related topics.
QList<SourceCitation> readInstantAnswers(const QJsonValue& answer, const QString& query);

/// The first results of a search results page, whose links go through the page's redirector.
QList<SourceCitation> readResultsPage(const QByteArray& page);

/// The host as a pill shows it: "wikipedia.org" for "https://en.wikipedia.org/…".
QString cleanDomain(const QUrl& url);

/// At most six distinct http(s) sources: instant answers, then web results, then articles. All three are asked at once.
QCoro::Task<QList<SourceCitation>> fetchWebResults(WebSession session, QString prompt);

} // namespace WebSources
