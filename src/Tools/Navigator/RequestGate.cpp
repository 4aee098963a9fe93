/*
 * Decides from the words of a request whether the laptop should be looked at, and which focus the
 * report gets. The two decisions are independent: the gate searches the three phrase lists, the
 * classifier its own shorter words. A request can therefore pass the gate and still end in the
 * general overview.
 */
#include "Support/Text.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

namespace {

// clang-format off
const Text::Phrases agentPhrases{
    u"antigravity", u"anti-gravity", u"anti gravity", u"agy ", u"claude 5.5", u"claude opus", u"claude sonnet",
    u"opus 5.5", u"sonnet 5.5", u"usage limit", u"quota", u"how much of my claude", u"how much claude",
    u"limit is left", u"tokens left", u"model tracker", u"did that message finish", u"did the message finish",
    u"did it finish", u"need something to be approved", u"needs approval", u"need approval", u"waiting for approval",
    u"waiting on me", u"approve"};

// A bare "grade" is not listed, so "upgrade my plan" does not pass by this list.
const Text::Phrases schoolPhrases{
    u"graded", u"my grade", u"my grades", u"assignment", u"homework", u"canvas", u"google classroom", u"schoology",
    u"gradescope", u"powerschool", u"did i get a grade", u"what did i get on", u"score on my"};

const Text::Phrases laptopPhrases{
    u"on my laptop", u"through my laptop", u"navigate my laptop", u"navigate through", u"what's going on",
    u"whats going on", u"what is going on", u"what's on my screen", u"whats on my screen", u"what is on my screen",
    u"what's open", u"whats open", u"what is open", u"open windows", u"open tabs", u"check my laptop",
    u"look at my laptop", u"see what's going on", u"see whats going on", u"what am i working on",
    u"check my terminal", u"in my browser"};
// clang-format on

} // namespace

bool QuilloLaptopNavigatorService::shouldNavigateLaptop(const QString& request) {
    // Plain substrings of the lower-cased text: a typographic apostrophe is another character.
    const QString text = request.toLower().trimmed();
    // Since the text is trimmed, "agy " matches only when something follows it.
    return !text.isEmpty() && (Text::containsAny(text, agentPhrases) || Text::containsAny(text, schoolPhrases) ||
                               Text::containsAny(text, laptopPhrases));
}

// The first matching group wins, so the order of the tests is part of the result.
FocusArea QuilloLaptopNavigatorService::classifyFocus(const QString& request) {
    const QString text = request.toLower();
    const bool namesQuota =
        Text::containsAny(text, {u"limit", u"quota", u"how much", u"claude", u"5.5", u"usage", u"left on antigravity"});
    const bool namesProgress = Text::containsAny(text, {u"finish", u"approv"});
    // Words of progress overrule those of quota: "did claude finish" names both and goes on to the
    // status test.
    if (namesQuota && !namesProgress)
        return FocusArea::antigravityQuota;
    // Tested before progress, so "is my homework finished" is about assignments.
    if (Text::containsAny(text, {u"graded", u"grade", u"assignment", u"homework", u"canvas", u"classroom", u"score"}))
        return FocusArea::assignmentsAndGrades;
    if (namesProgress || Text::containsAny(text, {u"antigravity", u"anti-gravity", u"anti gravity", u"finish",
                                                  u"approv", u"message", u"terminal"})) {
        return FocusArea::antigravityStatus;
    }
    // Reached by requests such as "what's open", which name no subject.
    return FocusArea::fullLaptopOverview;
}
