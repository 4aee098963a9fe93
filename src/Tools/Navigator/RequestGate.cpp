#include "Support/Text.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

#include <QRegularExpression>

namespace {

// clang-format off
const Text::Phrases agentPhrases{
    u"antigravity", u"anti-gravity", u"anti gravity", u"claude 5.5", u"claude opus", u"claude sonnet", u"opus 5.5",
    u"sonnet 5.5", u"usage limit", u"how much of my claude", u"how much claude", u"limit is left", u"tokens left",
    u"model tracker", u"did that message finish", u"did the message finish", u"did it finish",
    u"need something to be approved", u"needs approval", u"need approval", u"waiting for approval", u"waiting on me"};

const Text::Phrases schoolPhrases{
    u"my grade", u"assignment", u"homework", u"google classroom", u"schoology", u"gradescope", u"powerschool",
    u"did i get a grade", u"what did i get on", u"score on my"};

const Text::Phrases laptopPhrases{
    u"on my laptop", u"through my laptop", u"navigate my laptop", u"navigate through", u"what's going on",
    u"whats going on", u"what is going on", u"what's on my screen", u"whats on my screen", u"what is on my screen",
    u"what's open", u"whats open", u"what is open", u"open windows", u"open tabs", u"check my laptop",
    u"look at my laptop", u"what am i working on", u"check my terminal", u"in my browser"};
// clang-format on

/// These also occur inside other words ("quotation", "upgraded"), which must not send private data to a brain.
const Text::Phrases wholeWords{u"quota", u"quotas", u"graded", u"approve", u"approved", u"canvas"};

} // namespace

bool QuilloLaptopNavigatorService::shouldNavigateLaptop(const QString& request) {
    static const auto agentNickname = Text::pattern(R"(\bagy )");
    const QString text = request.toLower().trimmed().replace(u'’', '\'');
    return Text::containsAny(text, agentPhrases) || Text::containsAny(text, schoolPhrases) ||
           Text::containsAny(text, laptopPhrases) || Text::containsAnyWord(text, wholeWords) ||
           text.contains(agentNickname);
}

FocusArea QuilloLaptopNavigatorService::classifyFocus(const QString& request) {
    static const auto grade = Text::pattern(R"(\bgrade)");
    const QString text = request.toLower();
    const bool namesQuota =
        Text::containsAnyWord(text, {u"quota", u"quotas"}) ||
        Text::containsAny(text, {u"limit", u"how much", u"claude", u"5.5", u"usage", u"left on antigravity"});
    const bool namesProgress = Text::containsAny(text, {u"finish", u"approv"});
    if (namesQuota && !namesProgress)
        return FocusArea::antigravityQuota;
    if (text.contains(grade) ||
        Text::containsAny(text, {u"assignment", u"homework", u"canvas", u"classroom", u"score"}))
        return FocusArea::assignmentsAndGrades;
    if (namesProgress ||
        Text::containsAny(text, {u"antigravity", u"anti-gravity", u"anti gravity", u"message", u"terminal"})) {
        return FocusArea::antigravityStatus;
    }
    return FocusArea::fullLaptopOverview;
}
