/*
 * Maps one sentence to an app command by matching keywords, one branch per app. A branch first
 * tests whether the sentence concerns it and returns nothing if not, which passes the sentence to
 * the next one. Most then split the text into the dictated part and the frame around it, and
 * choose the action from the frame, often by which verb comes first. The dictated part becomes a
 * title, body or query. Sentences that no branch takes go to the general detection for installed
 * apps.
 */
#include "Tools/Apps/CommandParser.h"

#include "Support/Text.h"
#include "Tools/Apps/TimerDuration.h"
#include "Tools/Apps/WebAddress.h"

#include <limits>

using Text::containsAny;
using Text::containsAnyWord;
using Text::Phrases;

namespace {

using Command = std::optional<AutomationCommand>;

// The lower-case copy is trimmed as well, so a position found in one text must not be used in the
// other.
struct Request {
    QString text;
    QString lower;
};

/// A request cut into what was dictated and the words around it. Only the latter may choose the action.
struct Dictation {
    // Empty when nothing was quoted and no keyword had words after it; the frame is then the whole
    // text.
    QString content;
    QString frame;

    QString contentOr(const QString& fallback) const { return content.isEmpty() ? fallback : content; }
};

/// Where the word "for" stands; the recognizer writes it "4" now and then ("search notes 4 Queen"), which counts only
/// where no "for" is written and a name follows.
std::pair<qsizetype, qsizetype> forIn(const QString& text) {
    // Returns the position and the length to skip: three characters for “for”, one for “4”, and a
    // position of -1 when neither stands there.
    if (const qsizetype start = Text::indexOfWord(text, u"for"); start >= 0)
        return {start, 3};
    // Not where a number is meant: "notes about 4 Queens".
    static const auto heardAsDigit = [] {
        // The first lookbehind rules out digits inside a number, such as “24” or “1.4”. Each word
        // in the list adds one more. The lookahead wants a capital and a small letter, so “4 AM”
        // is not taken for a name.
        QString pattern = R"((?<![\w.,]))";
        for (const char* word : {"about", "of", "with", "to", "at", "in", "on", "by", "the", "my", "and", "called",
                                 "titled", "saying", "says", "matching"})
            pattern += QString(R"((?<!\b%1 ))").arg(word);
        return Text::pattern(pattern + R"(4 (?=\p{Lu}\p{Ll}))");
    }();
    const auto match = heardAsDigit.match(text);
    return match.hasMatch() ? std::pair(match.capturedStart(), qsizetype(1)) : std::pair(qsizetype(-1), qsizetype(0));
}

// Quoted text wins over keywords. Otherwise the keywords are tried in the order of the list, not
// of the sentence: for notes, “create a note called Ideas saying buy milk” gives “buy milk”,
// because “saying” is listed before “called”. Callers must therefore list the most telling keyword
// first.
Dictation extractQuotedOrTrailing(const QString& text, Phrases keywords) {
    const qsizetype first = text.indexOf('"');
    const qsizetype last = text.lastIndexOf('"');
    if (first < last) {
        // Reaches from the first quotation mark to the last. Blank quotes fall through to the
        // keywords. The quoted words leave the frame, so a verb among them cannot choose the
        // action.
        if (const QString quoted = text.sliced(first + 1, last - first - 1).trimmed(); !quoted.isEmpty())
            return {quoted, text.first(first) + ' ' + text.sliced(last + 1)};
    }
    for (const QStringView keyword : keywords) {
        // A keyword that ends in a colon is searched as plain text, the others as whole words.
        auto [start, length] = keyword == u"for" ? forIn(text)
                               : keyword.endsWith(':')
                                   ? std::pair(text.indexOf(keyword, 0, Qt::CaseInsensitive), keyword.size())
                                   : std::pair(Text::indexOfWord(text, keyword), keyword.size());
        if (start < 0)
            continue;
        const qsizetype end = start + length;
        // A keyword with nothing behind it is passed over and the next one is tried.
        if (const QString rest = text.sliced(end).trimmed(); !rest.isEmpty())
            return {rest, text.first(end)};
    }
    return {{}, text};
}

/// Where the earliest of the words stands; past any text when none does. Of two verbs the earlier is the order, and the
/// later belongs to what is ordered: "add a note to check the oven".
qsizetype firstOf(const QString& text, Phrases words) {
    // Two groups that are both absent compare as equal, so a strict “<” between them is false. The
    // branches rely on this for their default action.
    qsizetype first = std::numeric_limits<qsizetype>::max();
    for (const QStringView word : words) {
        if (const qsizetype index = Text::indexOfWord(text, word); index >= 0)
            first = std::min(first, index);
    }
    return first;
}

// Dictated text is enough by itself; without it a verb in the frame must ask for writing. “Open
// messages” has neither and just opens the app.
bool asksForDraft(const Dictation& dictation) {
    return !dictation.content.isEmpty() ||
           containsAnyWord(dictation.frame, {u"send", u"draft", u"compose", u"write", u"text", u"tell", u"new"});
}

/// A request that says no more than "open notes" or "quit spotify".
Command plainOrder(const Request& request) {
    // Anchored at both ends, so “hey velmora, open my notes app please” matches, while any further
    // words leave the sentence to the later branches.
    static const auto pattern =
        Text::pattern(R"(^(?:(?:hey|ok|okay|please|velmora|(?:can|could|would) you)\W+)*)"
                      R"((open|launch|quit|close|inspect|what(?:['’]?s| is) open in) (?:up )?(?:the |my |apple )?)"
                      R"((clock|notes|spotify|reminders|calendar|safari|messages|mail|finder|photos))"
                      R"((?: app)?(?:\W+(?:please|for me|now))*\W*$)");
    const auto match = pattern.match(request.lower);
    if (!match.hasMatch())
        return std::nullopt;
    const QString verb = match.captured(1);
    const QString app = Text::capitalized(match.captured(2));
    if (verb == "quit" || verb == "close")
        return {{app, "quit"}};
    if (verb != "open" && verb != "launch")
        return {{app, "inspect"}};
    // These two are left to their own branches: “open reminders” lists the reminders and “open
    // finder” reveals the Downloads folder.
    return app == "Reminders" || app == "Finder" ? Command() : Command({app, "open"});
}

/// The recognizer hears "set a timer for five minutes" as "Set a time or five minutes." now and then: a length must
/// follow at once, since "set a time for the meeting" is no timer.
bool isHeardAsTime(const Request& request) {
    static const auto pattern = Text::pattern(
        R"(\b(?:set|start)\b.*?\btime (?:or|for) ((?:\d|an? |half |one|two|three|four|five|six|seven|eight|nine|ten|)"
        R"(eleven|twelve|fifteen|twenty|thirty|forty|fifty|sixty|ninety).*))");
    const auto match = pattern.match(request.lower);
    // A number alone is not enough: the words after “or” or “for” must also be readable as a
    // length.
    return match.hasMatch() && TimerDuration::statedIn(match.captured(1));
}

Command timers(const Request& request) {
    const bool isTiming =
        containsAny(request.lower, {u"timer", u"stopwatch", u"alarm", u"in clock"}) || isHeardAsTime(request);
    if (!isTiming && !containsAny(request.lower, {u"open clock", u"launch clock", u"quit clock", u"close clock"}))
        return std::nullopt;
    // Any timing word outweighs “quit” and “open”. Cancelling, alarms and the stopwatch also
    // travel as “set_timer” here, with the whole sentence in the fields, since runClockTimer()
    // tells them apart by the wording.
    const char* action = isTiming ? "set_timer" : containsAnyWord(request.lower, {u"quit", u"close"}) ? "quit" : "open";
    return {{"Clock", action, request.text, request.text, request.text}};
}

Command notes(const Request& request) {
    if (!containsAny(request.lower, {u"in apple notes", u"in notes", u"open notes", u"launch notes", u"search notes",
                                     u"read notes", u"check notes", u"create a note", u"create note", u"make a note",
                                     u"add a note", u"write a note", u"append to note", u"new note"}))
        return std::nullopt;
    const auto note =
        extractQuotedOrTrailing(request.text, {u"saying", u"called", u"titled", u"note:", u"that says", u"with"});
    const Phrases writing{u"create", u"make", u"add", u"write", u"append", u"new", u"put", u"save"};
    // In “search notes for how to create a note” the search comes first, so the later “create”
    // does not make a new note.
    if (firstOf(note.frame, {u"search", u"find", u"read", u"check", u"what", u"show"}) < firstOf(note.frame, writing)) {
        // Extracted afresh, because “for” and “about” introduce a search term but are no sign of
        // where a note's text begins. “notes” comes last, for “search notes Queen”.
        const QString term = withoutClosingFullStop(
            extractQuotedOrTrailing(request.text, {u"for", u"about", u"called", u"titled", u"notes"}).content);
        return {{.appName = "Notes", .action = "search_notes", .title = term, .query = term}};
    }
    // A request to delete merely opens Notes; nothing is removed. It counts when the verb comes
    // before any writing verb.
    if (firstOf(note.frame, {u"delete", u"remove"}) < firstOf(note.frame, writing) ||
        (containsAnyWord(note.frame, {u"open", u"launch"}) && !containsAnyWord(note.frame, writing)))
        return {{"Notes", "open"}};
    // Without a quote or a keyword the whole sentence becomes the text of the note, so nothing
    // that was said is lost.
    const QString body = note.contentOr(request.text);
    return {
        {"Notes", Text::containsWord(note.frame, u"append") ? "append_note" : "create_note", "Quick Note", body, body}};
}

Command spotify(const Request& request) {
    const QString& lower = request.lower;
    if (!containsAny(lower,
                     {u"spotify", u"pause music", u"resume music", u"next track", u"skip song", u"play music"}) ||
        lower.contains("youtube"))
        return std::nullopt;
    // With no keywords, quotes alone are cut out: in play "Stop" on spotify the title does not
    // pause the music.
    const QString frame = extractQuotedOrTrailing(lower, {}).frame;
    if (containsAnyWord(frame, {u"pause", u"stop"}))
        return {{"Spotify", "pause"}};
    if (containsAnyWord(frame, {u"next", u"skip"}))
        return {{"Spotify", "next"}};
    if (containsAnyWord(frame, {u"prev", u"previous", u"back"}))
        return {{"Spotify", "previous"}};
    if (firstOf(frame, {u"what", u"whats", u"playing", u"look", u"inspect"}) <
        firstOf(frame, {u"play", u"start", u"resume"}))
        return {{"Spotify", "status"}};
    // Playing is the default when no other verb was recognized.
    return {{"Spotify", containsAnyWord(frame, {u"quit", u"close"}) ? "quit" : "play"}};
}

Command reminders(const Request& request) {
    if (!containsAny(request.lower, {u"remind me", u"reminder"}))
        return std::nullopt;
    const auto task =
        extractQuotedOrTrailing(request.text, {u"remind me to", u"reminder to", u"reminder:", u"add reminder"});
    // Both verbs are looked up in the frame alone, so “remind me to check the oven” adds a
    // reminder although “check” would ask for the list.
    const qsizetype asking =
        firstOf(task.frame, {u"what", u"whats", u"show", u"list", u"check", u"read", u"open", u"delete", u"remove"});
    const qsizetype adding = firstOf(task.frame, {u"remind", u"add", u"create", u"set", u"make", u"new", u"put"});
    // A tie means that the frame has neither kind of verb. “Reminder: buy milk” is then added
    // because something was dictated; without dictation the reminders are listed.
    const bool isAdding = adding < asking || (adding == asking && !task.content.isEmpty());
    const QString title = withoutClosingFullStop(task.contentOr(request.text));
    return {{.appName = "Reminders",
             .action = isAdding ? "add_reminder" : "list_reminders",
             .title = title,
             .query = title}};
}

Command calendar(const Request& request) {
    if (!containsAny(request.lower, {u"calendar", u"schedule an event", u"add event", u"on my schedule"}))
        return std::nullopt;
    auto event = extractQuotedOrTrailing(request.text, {u"called", u"titled", u"for", u"schedule"});
    // “Schedule” is also a verb for adding. Left in place, “is anything on my schedule” would
    // create an event; without it neither group is found and the events are read.
    event.frame.remove("my schedule", Qt::CaseInsensitive);
    const bool isAdding = firstOf(event.frame, {u"add", u"schedule", u"create"}) <
                          firstOf(event.frame, {u"what", u"whats", u"show", u"read", u"list"});
    const QString title = withoutClosingFullStop(event.contentOr("Meeting"));
    return {
        {.appName = "Calendar", .action = isAdding ? "create_event" : "read_events", .title = title, .query = title}};
}

Command safari(const Request& request) {
    if (!request.lower.contains("safari") ||
        !containsAny(request.lower, {u"tab", u"summarize", u"read", u"url", u"page", u"open", u"look", u"check",
                                     u"inspect", u"in safari"}))
        return std::nullopt;
    const QString address = WebAddress::firstIn(request.text);
    // The address is taken out before “open” is looked for, so a part of the address cannot serve
    // as the order. Without an address the active tab is read, whatever the verb.
    if (address.isEmpty() || !Text::containsWord(QString(request.text).remove(address), u"open"))
        return {{"Safari", "read_active_tab"}};
    return {{.appName = "Safari", .action = "open", .query = address, .path = address}};
}

Command messages(const Request& request) {
    if (!containsAny(request.lower, {u"imessage", u"in messages", u"open messages", u"check messages",
                                     u"send a message", u"draft a message"}))
        return std::nullopt;
    const auto message = extractQuotedOrTrailing(request.text, {u"saying", u"that says", u"message:"});
    if (!asksForDraft(message))
        return {{"Messages", "open"}};
    // Falls back to the whole sentence, as for notes, when a draft is asked for without a
    // recognizable text.
    const QString body = message.contentOr(request.text);
    return {{.appName = "Messages", .action = "draft_message", .body = body, .query = body}};
}

Command mail(const Request& request) {
    if (!containsAny(request.lower, {u"in mail", u"open mail", u"apple mail", u"draft an email", u"compose an email",
                                     u"send an email", u"write an email"}))
        return std::nullopt;
    const auto message = extractQuotedOrTrailing(request.text, {u"saying", u"about", u"that says"});
    if (!asksForDraft(message))
        return {{"Mail", "open"}};
    // The title is a fixed phrase and the recipient stays empty; neither is taken from the
    // sentence.
    return {{"Mail", "draft_email", "Quick Follow-Up", message.contentOr(request.text)}};
}

// The mention of Finder and the closing punctuation go first, or they would end up in the name:
// “create folder Trips in Finder.” gives “Trips”. “Folder” is the last keyword, so that “folder
// called Trips” does not give “called Trips”.
QString folderName(QString text) {
    static const auto place =
        Text::pattern(R"(\s*\b(?:in|with) (?:the )?finder\b|[.!?]+\s*$)", QRegularExpression::CaseInsensitiveOption);
    return extractQuotedOrTrailing(text.remove(place), {u"called", u"named", u"titled", u"folder"}).content;
}

/// The user folder that a Finder request is about. A new folder goes only where one is named after "in", "on", "to"
/// or "my", since a user folder's word may be its name: "create folder Documents".
QRegularExpressionMatch placeNamed(const QString& frame, bool isCreating) {
    static const auto mentioned =
        Text::pattern(R"(\b(desktop|documents|downloads|pictures)\b)", QRegularExpression::CaseInsensitiveOption);
    static const auto destination = Text::pattern(R"(\s*\b(?:(?:in|on|to|into|inside)\s+(?:my\s+|the\s+)?|my\s+))"
                                                  R"((desktop|documents|downloads|pictures)(?:\s+folder)?\b)",
                                                  QRegularExpression::CaseInsensitiveOption);
    // Both patterns hold the folder's word in group 1. The destination pattern also spans the
    // words before it, which lets finder() cut the whole phrase from the request.
    return (isCreating ? destination : mentioned).match(frame);
}

Command finder(const Request& request) {
    const QString& lower = request.lower;
    if (!lower.contains("in finder") &&
        !(lower.contains("finder") && containsAny(lower, {u"reveal", u"create folder", u"open", u"show", u"look"})))
        return std::nullopt;
    // The frame ends at “folder”, so a “create” within the name that follows does not count.
    const bool isCreating = Text::containsWord(extractQuotedOrTrailing(request.text, {u"folder"}).frame, u"create");
    const auto quoted = extractQuotedOrTrailing(request.text, {});
    const auto place = placeNamed(quoted.frame, isCreating);
    QString title;
    // “Create folder Trips in my documents in finder” loses “in my documents” and yields the name
    // “Trips” with the path “~/Documents”. A quoted name needs no cutting, since the place was
    // looked for outside the quotes.
    if (isCreating)
        title = folderName(place.hasMatch() && quoted.content.isEmpty() ? QString(request.text).remove(place.captured())
                                                                        : request.text);
    return {{.appName = "Finder",
             .action = isCreating ? "create_folder" : "reveal",
             .title = title,
             .path = place.hasMatch() ? "~/" + Text::capitalized(place.captured(1)) : "~/Downloads"}};
}

Command photos(const Request& request) {
    if (!containsAny(request.lower, {u"in photos", u"open photos", u"apple photos"}))
        return std::nullopt;
    // Without a keyword or quotes the query is empty, which runPhotos() has to cope with.
    return {{.appName = "Photos",
             .action = "search",
             .query = withoutClosingFullStop(
                 extractQuotedOrTrailing(request.text, {u"for", u"of", u"about", u"matching"}).content)}};
}

} // namespace

Command CommandParser::detectCommand(const QString& text, const QList<DiscoveredMacApp>& installed) {
    const Request request{text, text.trimmed().toLower()};
    // The order settles overlaps, and the first branch that answers wins: “search notes for
    // reminder” suits both notes and reminders and goes to notes. A new branch must be placed with
    // that in mind.
    for (const auto branch :
         {plainOrder, timers, notes, spotify, reminders, calendar, safari, messages, mail, finder, photos}) {
        if (auto command = branch(request))
            return command;
    }
    return detectGeneralCommand(text, installed);
}
