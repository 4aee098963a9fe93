/*
 * Decides from a request's wording whether it asks for a booking call and whom to call, and turns
 * a call into the text and names it is saved under.
 */
#include "Tools/Calls/CallTexts.h"

#include "Support/Files.h"
#include "Support/Text.h"

namespace {

constexpr std::array bookingPhrases{
    u"place a phone call",    u"make a phone call",
    u"call the restaurant",   u"call the dentist",
    u"call the doctor",       u"call the clinic",
    u"call the hotel",        u"call the front desk",
    u"call the receptionist", u"book a reservation by phone",
    u"book a table by phone", u"schedule an appointment by phone",
};

} // namespace

bool CallTexts::isBookingRequest(const QString& request) {
    const QString lowered = request.toLower();
    // These phrases are enough alone; the pattern below catches named places, as in “call Rosa's
    // and book a table”.
    if (std::ranges::any_of(bookingPhrases, [&](QStringView phrase) { return lowered.contains(phrase); }))
        return true;
    // The name may hold only letters, digits, blanks and ' & . -, and only "a" may come before the noun.
    static const QRegularExpression callAndBook = Text::pattern(
        R"(\bcall\s+[a-z0-9\s'&.-]{2,40}\s+and\s+(?:book|reserve|schedule)\s+(?:a\s+)?(?:table|reservation|appointment)\b)",
        QRegularExpression::CaseInsensitiveOption);
    return callAndBook.match(request).hasMatch();
}

std::optional<QString> CallTexts::calleeNamed(const QString& request) {
    static const QRegularExpression named = Text::pattern(
        R"(\bcall\s+((?:the\s+)?[\w'&.-]+(?:\s+[\w'&.-]+){0,4}?)\s*(?:$|[,;!?]|\s+(?:and|to|for|at|about|please)\b))",
        QRegularExpression::CaseInsensitiveOption);
    // Up to five words after an optional “the” are taken, as few as reach a mark, a joining word
    // or the end: “call the dentist to book” gives “the dentist”.
    QString name = named.match(request).captured(1).simplified();
    // A dot may belong to a name, as in “St. Anne”, so one that ends the sentence is taken along
    // and removed here.
    while (name.endsWith('.'))
        name.chop(1);
    if (name.isEmpty() || Text::containsAnyWord(name, {u"a phone call", u"me", u"you"}))
        return std::nullopt;
    QStringList words = name.split(' ');
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(' ');
}

QString CallTexts::calleeFromRequest(const QString& request) {
    const QString trimmed = request.trimmed();
    if (trimmed.isEmpty())
        return "Front Desk Reception";
    // 36 characters stay whole; 37 are cut to 34 and the ellipsis, 35 in all.
    return Text::characterCount(trimmed) < 37 ? trimmed : Text::prefix(trimmed, 34) + "…";
}

QString CallTexts::clock(qint64 seconds) {
    // 3725 seconds give “62:05”, as hours are not split off.
    return QString("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

QString CallTexts::summary(const CallSession& call) {
    QStringList lines{"Velmora Quillo — Simulated Call Preview Summary (" + call.calleeTitle + ")",
                      "Duration: " + clock(call.elapsedSeconds), "", "Transcript:"};
    for (const TranscriptLine& line : call.transcript)
        lines.append(rawValue(line.speaker) + ' ' + line.text);
    return lines.join('\n');
}

QString CallTexts::summaryFileName(const QString& calleeTitle) {
    QString name = "Call_" + calleeTitle;
    // “A/B Clinic” becomes “Call_A_B_Clinic”, so a slash in the title cannot name a folder. The
    // extension is added last, beyond the reach of the length limit.
    name.replace(' ', '_').replace('/', '_');
    // The prefix already keeps the name from starting with a dot; this bounds its length and drops control codes.
    return Files::safeName(name, "Call_Front_Desk_Reception") + ".md";
}

QString CallTexts::noteName(const QString& calleeTitle) {
    return "Simulated Call Preview: " + calleeTitle;
}
