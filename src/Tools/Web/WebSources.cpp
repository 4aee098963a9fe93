/*
 * Collects web citations for a prompt from three services at once and merges them into one short
 * list. The prompt is first cut down to a search query, each reply is read into citations by its
 * own reader, and the lists are joined in a fixed order before duplicates and oversized entries
 * are dropped. That order doubles as priority, because the merged list is cut at its end. Failed
 * lookups add nothing.
 */
#include "Tools/Web/WebSources.h"

#include "Support/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

using Citations = QList<SourceCitation>;

// The services can give 4 + 5 + 3 = 12 citations, of which six are kept. Articles come last, so
// they appear only when the earlier services leave room.
constexpr qsizetype maxCitations = 6;
constexpr qsizetype maxInstantAnswers = 4;
constexpr qsizetype maxPageResults = 5;
constexpr qsizetype maxArticles = 3;

/// Longer than anything a working service sends; more could crowd the question out of a small model's context.
constexpr qsizetype maxFieldLength = 2000;

// A fixed label, whatever host the service address has. It equals what cleanDomain makes of
// "en.wikipedia.org".
constexpr auto encyclopediaDomain = "wikipedia.org";

/// Adds the source unless its link is no web page.
void cite(Citations& citations, const QString& title, const QUrl& url, const QString& snippet) {
    if (Url::isWeb(url))
        citations.append({title, WebSources::cleanDomain(url), url, snippet});
}

// A lone "<", as in "3 < 4", has no closing bracket and stays in the text.
QString withoutTags(QString markup) {
    static const auto tag = Text::pattern("<[^<>]+>");
    return markup.remove(tag);
}

/// The results page links through its own redirector.
QUrl linkTarget(const QString& link) {
    if (!link.contains("uddg="))
        return QUrl(link);
    // The target is cut at the first '&' before it is decoded, since it may hold an encoded '&' of
    // its own. "uddg=a%26b&c=1" gives "a%26b" and then "a&b"; decoding first would leave only "a".
    return QUrl(QUrl::fromPercentEncoding(link.section("uddg=", 1).section('&', 0, 0).toUtf8()));
}

QCoro::Task<Citations> fetchDuckDuckGo(WebSession session, QString query) {
    co_return WebSources::readInstantAnswers(
        co_await session.getJson(Service::instantAnswers, "/",
                                 {{"q", query}, {"format", "json"}, {"no_html", "1"}, {"skip_disambig", "1"}},
                                 WebSession::Status::onlyOk),
        query);
}

QCoro::Task<Citations> fetchDuckDuckGoHTML(WebSession session, QString query) {
    co_return WebSources::readResultsPage(
        co_await session.get(Service::webResults, "/html/", {{"q", query}}, WebSession::Status::onlyOk));
}

QCoro::Task<Citations> fetchWikipedia(WebSession session, QString query) {
    const QUrl site = session.addresses->url(Service::encyclopedia, {});
    const Url::Query items{{"action", "query"}, {"list", "search"}, {"srsearch", query},
                           {"utf8", "1"},       {"format", "json"}, {"srlimit", QString::number(maxArticles)}};
    const auto answer =
        co_await session.getJson(Service::encyclopedia, "/w/api.php", items, WebSession::Status::onlyOk);
    Citations citations;
    for (const QJsonValue article : answer["query"]["search"].toArray()) {
        if (const QString title = article["title"].toString(); !title.isEmpty()) {
            // The title is copied because replace() changes its string in place. "New York"
            // becomes "/wiki/New_York".
            const QUrl url = Url::appending(site, "/wiki/" + Url::encoded(QString(title).replace(' ', '_')));
            citations.append({title, encyclopediaDomain, url, withoutTags(article["snippet"].toString())});
        }
        if (citations.size() == maxArticles)
            break;
    }
    co_return citations;
}

// The first citation of a link wins, and links that differ only in case count as the same. An
// oversized entry is dropped whole, not shortened, and its link is not remembered, so a later,
// shorter citation of the same page can still be kept. A field of exactly 2000 characters passes.
Citations merged(const Citations& found) {
    Citations kept;
    QSet<QString> links;
    for (const auto& citation : found) {
        const QString link = citation.id().toLower();
        if (links.contains(link) ||
            std::max({link.size(), citation.title.size(), citation.snippet.size()}) > maxFieldLength)
            continue;
        links.insert(link);
        kept.append(citation);
    }
    return kept.mid(0, maxCitations);
}

// Built from the query alone, without a lookup; fetchWebResults uses it only in a demo run that
// found nothing.
Citations curatedFallbackCitations(const QString& query) {
    Citations citations;
    cite(citations, query, Url::appending(QUrl("https://duckduckgo.com"), "/", {{"q", query}}),
         "Live web search results for " + query + '.');
    cite(citations, query + " — Reference",
         Url::appending(QUrl("https://en.wikipedia.org"), "/w/index.php", {{"search", query}}),
         "Encyclopedia reference and background for " + query + '.');
    cite(citations, "Apple Documentation",
         Url::appending(QUrl("https://developer.apple.com"), "/search/", {{"q", query}}),
         "Platform documentation and technical notes.");
    return citations;
}

} // namespace

// Removes at most one prefix, then the blanks and punctuation at both ends: "what is Rust?"
// becomes "Rust". Text without a prefix keeps its punctuation. The blank that ends each prefix
// keeps "look upward" whole. "search for ..." leaves an empty string, which fetchWebResults
// answers without a request.
QString WebSources::cleanSearchQuery(const QString& prompt) {
    static const QStringList searchCommandPrefixes{
        "search the web for ", "search for ",   "look up ",     "what is ", "who is ",
        "tell me about ",      "can you find ", "find info on "};
    static const auto endPunctuation = Text::pattern(R"(^[\h\p{P}]+|[\h\p{P}]+$)");
    const QString text = prompt.trimmed();
    for (const QString& prefix : searchCommandPrefixes) {
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return text.mid(prefix.size()).remove(endPunctuation);
    }
    return text;
}

Citations WebSources::readInstantAnswers(const QJsonValue& answer, const QString& query) {
    Citations citations;
    // A reply without a heading is titled with the query.
    if (const QString abstract = answer["AbstractText"].toString(); !abstract.isEmpty())
        cite(citations, answer["Heading"].toString(query), QUrl(answer["AbstractURL"].toString()),
             Text::prefix(abstract, 260));
    for (const QJsonValue topic : answer["RelatedTopics"].toArray()) {
        // The part before " - " becomes the title and the whole text the snippet: "Tea - a drink"
        // is titled "Tea". An entry without text of its own is skipped.
        if (const QString text = topic["Text"].toString(); !text.isEmpty())
            cite(citations, Text::prefix(text.section(" - ", 0, 0), 60), QUrl(topic["FirstURL"].toString()),
                 Text::prefix(text, 220));
        // At most one citation is added between two checks, so the equality test cannot step over
        // the limit. The abstract counts towards it.
        if (citations.size() == maxInstantAnswers)
            break;
    }
    return citations;
}

// Group 1 is the link and group 2 the snippet, which may hold tags such as <b> but no other link.
// A page that is not valid UTF-8 is read as empty and gives no citations.
Citations WebSources::readResultsPage(const QByteArray& page) {
    // No repetition runs past the start of the next link, so a broken page is read in linear time.
    static const auto result = Text::pattern(
        R"re(<a class="result__snippet"[^<>]* href="([^"<>]+)"[^<>]*>((?:[^<]++|<(?!/?a[\s>]))*+)</a>)re");
    Citations citations;
    auto matches = result.globalMatch(page.isValidUtf8() ? QString::fromUtf8(page) : QString());
    // Counts matches, not kept citations: a result with an empty snippet still uses up one of the
    // five places.
    for (qsizetype count = 0; count < maxPageResults && matches.hasNext(); ++count) {
        const auto match = matches.next();
        const QUrl url = linkTarget(match.captured(1));
        // "&amp;" has to be replaced last. Otherwise "&amp;quot;" would turn into "&quot;" and
        // then into a quote mark, decoding the text twice.
        const QString snippet = withoutTags(match.captured(2))
                                    .replace("&quot;", "\"")
                                    .replace("&#x27;", "'")
                                    .replace("&amp;", "&")
                                    .simplified();
        if (!snippet.isEmpty())
            cite(citations, WebSources::cleanDomain(url) + " — Search Result", url, Text::prefix(snippet, 240));
    }
    return citations;
}

QString WebSources::cleanDomain(const QUrl& url) {
    static const auto prefixes = Text::pattern(R"(^(?:www\.)?(?:en\.)?)");
    return url.host().isEmpty() ? "web" : url.host().toLower().remove(prefixes);
}

QCoro::Task<Citations> WebSources::fetchWebResults(WebSession session, QString prompt) {
    const QString query = cleanSearchQuery(prompt);
    if (query.isEmpty())
        co_return {};
    // The tasks start as they are created, so the requests overlap. Awaiting them in array order
    // keeps the result independent of which service answers first.
    std::array sources{fetchDuckDuckGo(session, query), fetchDuckDuckGoHTML(session, query),
                       fetchWikipedia(session, query)};
    Citations found;
    for (auto& source : sources)
        found += co_await source;
    const auto citations = merged(found);
    co_return citations.isEmpty() && session.usesDemoData ? curatedFallbackCitations(query) : citations;
}
