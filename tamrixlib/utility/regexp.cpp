#include "tamrixlib/utility/regexp.h"

#include "tamrixlib/utility/regexp/matcher.h"

namespace Tamrix {

using Detail::Regex::Matcher;

struct RegExp::Internal {
    Detail::Regex::Program program;
};

namespace {

using Text = std::u16string_view;

Text groupText(const Matcher& matcher, const int number) {
    const Range<int> group = matcher.getGroup(number).valueOr({});
    return matcher.getText().substr(group.min, group.size());
}

RegExpMatch copyGroups(const Matcher& matcher) {
    const int textEnd = static_cast<int>(matcher.getText().size());
    Stack<RegExpGroup> groups;
    for (int i = 0; i < matcher.getGroupCount(); ++i) {
        const Range<int> group = matcher.getGroup(i).valueOr({textEnd, textEnd});
        groups.emplace(group.min, group.size(), String(groupText(matcher, i)));
    }
    return RegExpMatch(groups);
}

/// What the text after a dollar sign stands for, and how many of its units say so.
std::pair<Text, int> resolveReference(const Matcher& matcher, const Text reference) {
    const auto digitAt = [reference](const std::size_t i) {
        return i < reference.size() && reference[i] >= u'0' && reference[i] <= u'9' ? reference[i] - u'0' : -1;
    };
    const auto isGroup = [&matcher](const int number) { return number > 0 && number < matcher.getGroupCount(); };

    if (digitAt(0) >= 0 && digitAt(1) >= 0 && isGroup(10 * digitAt(0) + digitAt(1))) {
        return {groupText(matcher, 10 * digitAt(0) + digitAt(1)), 2};
    }
    if (isGroup(digitAt(0))) {
        return {groupText(matcher, digitAt(0)), 1};
    }
    switch (reference.empty() ? u'\0' : reference.front()) {
    case u'&':
        return {groupText(matcher, 0), 1};
    case u'`':
        return {matcher.getText().substr(0, matcher.getGroup(0)->min), 1};
    case u'\'':
        return {matcher.getText().substr(matcher.getGroup(0)->max), 1};
    case u'$':
        return {u"$", 1};
    default:
        return {u"$", 0};
    }
}

String expandReplacement(const Matcher& matcher, Text replacement) {
    String result;
    for (std::size_t dollar; (dollar = replacement.find(u'$')) != Text::npos;) {
        const auto [text, length] = resolveReference(matcher, replacement.substr(dollar + 1));
        result.append(replacement.substr(0, dollar)).append(text);
        replacement.remove_prefix(dollar + 1 + length);
    }
    return result.append(replacement);
}

template <typename TReplace>
String replaceMatches(Matcher matcher, const TReplace& replace) {
    const Text text = matcher.getText();
    String result;
    int copied = 0;
    for (bool isFound = matcher.searchFrom(0); isFound; isFound = matcher.searchNext()) {
        const Range<int> match = *matcher.getGroup(0);
        result.append(text.substr(copied, match.min - copied)) += replace(matcher);
        copied = match.max;
    }
    return result.append(text.substr(copied));
}

} // namespace

RegExp::RegExp(const String& pattern) : internal(makeShared<Internal>(Detail::Regex::compile(pattern.cStr()))) {}

RegExpMatch RegExp::match(const String& text) const {
    if (!internal) {
        return {};
    }
    Matcher matcher(internal->program, text.cStr());
    return matcher.matchAt(0, Matcher::Goal::TO_THE_END) ? copyGroups(matcher) : RegExpMatch();
}

RegExpMatch RegExp::search(const String& text) const {
    if (!internal) {
        return {};
    }
    Matcher matcher(internal->program, text.cStr());
    return matcher.searchFrom(0) ? copyGroups(matcher) : RegExpMatch();
}

String RegExp::replaceAll(const String& text, const String& replacement) const {
    if (!internal) {
        return text;
    }
    return replaceMatches(Matcher(internal->program, text.cStr()),
                          [&](const Matcher& found) { return expandReplacement(found, replacement.cStr()); });
}

String RegExp::replaceAll(const String& text, const Function<String(const RegExpMatch&)>& replacer) const {
    if (!internal) {
        return text;
    }
    return replaceMatches(Matcher(internal->program, text.view()),
                          [&](const Matcher& found) { return replacer(copyGroups(found)); });
}

} // namespace Tamrix
