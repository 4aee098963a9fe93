/*
 * Decides from the wording of a prompt which visuals it asks for, what they are titled and which
 * preset scene fits. The yes-or-no tests go through mentions, which wants whole words, while the
 * choice of preset looks for plain substrings.
 */
#include "Tools/Visuals/RequestDetection.h"

#include "Tools/Visuals/InteractiveVisualsService.h"

bool mentions(const QString& text, Text::Phrases phrases) {
    return std::ranges::any_of(phrases, [&text](QStringView phrase) {
        // The plural is simply the phrase with an "s" after it: "graph" also finds "graphs", but
        // "3d mesh" does not find "3d meshes".
        return Text::containsWord(text, phrase) || Text::containsWord(text, phrase.toString() + 's');
    });
}

bool InteractiveVisualsService::shouldGenerateChart(const QString& prompt) {
    return mentions(prompt, {u"graph", u"chart", u"plot", u"scatterplot", u"visualize", u"visualization", u"histogram",
                             u"trend line"});
}

bool InteractiveVisualsService::shouldGenerateTable(const QString& prompt) {
    return mentions(prompt, {u"table", u"spreadsheet", u"comparison matrix", u"rows and columns"});
}

bool InteractiveVisualsService::shouldGenerate3DModel(const QString& prompt) {
    // The word boundary lets "rocket.obj" through but not "list.objects".
    static const auto modelFile = Text::pattern(R"(\.(obj|usdz)\b)", QRegularExpression::CaseInsensitiveOption);
    // "3d" alone is not enough, so a question about 3D printing asks for no scene.
    return prompt.contains(modelFile) ||
           mentions(prompt, {u"3d model",  u"3d render",   u"3d rendering", u"3d scene",     u"3d object",
                             u"3d view",   u"3d mesh",     u"in 3d",        u"render a 3d",  u"create a 3d",
                             u"make a 3d", u"build a 3d",  u"show a 3d",    u"pull up a 3d", u"three dimensional",
                             u"wireframe", u"3d rocket",   u"3d dog",       u"3d dna",       u"3d solar system",
                             u"3d car",    u"3d building", u"3d house",     u"3d torus",     u"3d robot"});
}

QString InteractiveVisualsService::cleanTitle(const QString& prompt) {
    const auto isPadding = [](QChar character) { return character.isSpace() || character.isPunct(); };
    // A view that shrinks from both ends without copying. Punctuation inside the prompt stays:
    // "plot sales, please!" loses its last mark and keeps the comma.
    QStringView title = prompt;
    while (!title.isEmpty() && isPadding(title.front()))
        title = title.sliced(1);
    while (!title.isEmpty() && isPadding(title.back()))
        title.chop(1);
    // A prompt of nothing but spaces and punctuation gets the fixed title. The cut to 46 comes
    // after the trimming, so padding does not use up the length.
    return title.isEmpty() ? "Quillo Interactive Analytics" : Text::capitalized(Text::prefix(title.toString(), 46));
}

Preset3DModelKind InteractiveVisualsService::classify3DPreset(const QString& text) {
    // Plain substrings, unlike the chart test: "orbital" holds "orbit", and "carpet" holds "pet" first.
    using enum Preset3DModelKind;
    const QString lowered = text.toLower();
    const auto has = [&lowered](Text::Phrases words) { return Text::containsAny(lowered, words); };
    // The first group that matches wins, so the order of the tests is part of the result and
    // moving one changes the answer for texts that name two subjects.
    if (has({u"dog", u"puppy", u"mascot", u"pet"}))
        return velmoraMascot;
    if (has({u"dna", u"helix", u"molecule", u"atom", u"chemistry", u"biology"}))
        return dnaHelix;
    // "Space" counts only without "rocket": "space rocket" passes by here and reaches the rocket
    // at the end. "Rocket in orbit" still gives the solar system, because "orbit" needs no such
    // check.
    if (has({u"solar", u"planet", u"saturn", u"orbit"}) || (has({u"space"}) && !has({u"rocket"})))
        return solarSystem;
    if (has({u"car", u"vehicle", u"coupe", u"truck", u"tesla"}))
        return sportsCar;
    if (has({u"house", u"building", u"tower", u"skyscraper", u"architecture", u"city"}))
        return architectureTower;
    if (has({u"wave", u"surface", u"terrain", u"function", u"math", u"graph in 3d", u"3d graph"}))
        return mathSurface;
    if (has({u"torus", u"knot", u"abstract", u"manifold", u"sculpture"}))
        return torusKnot;
    if (has({u"robot", u"drone", u"mecha", u"bot"}))
        return robotDrone;
    // Also the answer for a text that names none of the subjects.
    return rocket;
}
