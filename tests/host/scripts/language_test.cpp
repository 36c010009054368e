#include "tests/host/scripts/scripttest.h"

namespace Testing {
namespace {

using Language = ScriptTest;

TEST_F(Language, Values) {
    expectOutcomes({
        {"1", "1"},
        {"-2.5", "-2.5"},
        {"1e3", "1000.0"},
        {R"("a\"b\\" + "C:\maps")", R"("a"b\C:\maps")"},
        {"#(true, false, ON, off, undefined, #Name)", "#(true, false, true, false, undefined, #name)"},
        {"#([1,2], [1, 2.5, -3], #())", "#([1,2], [1,2.5,-3], #())"},
        {"color 255 128 0", "(color 255 128 0)"},
        {"eulerAngles 90 0 -45", "(eulerAngles 90 0 -45)"},
    });
}

TEST_F(Language, Operators) {
    expectOutcomes({
        {"1 + 2 * 3 - 4", "3"},
        {"(1 + 2) * -3", "-9"},
        {"#(7 / 2, 7 / 2.0, 10 - 3 - 2)", "#(3, 3.5, 5)"},
        {"#(0.5 + 0.25, 1.5 * 2.0, 1.0 / 4.0, 0.5 - 2.0, -7 / 2)", "#(0.75, 3.0, 0.25, -1.5, -3)"},
        {"a = 5; #(a - 1, a-1, -a)", "#(4, 4, -5)"},
        {"[1,2,3] * 2 + [1,1,1]", "[3,5,7]"},
        {"(color 200 100 0) / 2", "(color 100 50 0)"},
        {"#(1 < 2, 2 <= 2, 1 > 2, 2 >= 3, 1 == 1.0, #a != #A, \"a\" < \"b\")",
         "#(true, true, false, false, true, false, true)"},
        {"false and unknown or not false", "true"},
        {"(12 as string) + \"!\"", "\"12!\""},
        // Sums of variables that hold something other than numbers, or that are the host's.
        {"s = \"a\"; p = [1,2,3]; #(s + s, p * 2 + p)", "#(\"aa\", [3,6,9])"},
        {"#(sliderTime + 1, sliderTime * 2 - 1)", "#(1, -1)"},
        {"n = 3; #(n * (n + 1) / 2, [n / 2, n / 2.0, 9007199254740993 - n * 0 - 1])", "#(6, [1,1.5,9.0072e+15])"},
    });
}

TEST_F(Language, ControlFlow) {
    expectOutcomes({
        {"\xEF\xBB\xBF-- only a comment\r\n", "undefined"},
        {"Total = 0 -- case is ignored\nfor i = 1 to 4 do TOTAL = total + i; total", "10"},
        {"for x in #(\"a\", \"b\") do (\n  last = x\n)\nlast", "\"b\""},
        {"for i = 2 to 1 do unknown", "undefined"},
        {"s = 0; for i = 0.5 to 2 do s = s + i; s", "2.0"},
        // Beyond 2^53 doubles no longer tell neighbouring integers apart; a loop still ends at its bound, also at
        // the largest integer that a script holds.
        {"n = 0; for i = 4611686018427387902 to 4611686018427387903 do n = n + 1; n", "2"},
        {"n = 0; for i = 9007199254740993 to 9007199254740992 do n = n + 1; n", "0"},
        {"#(9007199254740992 < 9007199254740993, 9007199254740993 >= 9007199254740992 + 2, 3 <= 3.5)",
         "#(true, false, true)"},
        {"if 1 > 2 then \"yes\"\nelse \"no\"", "\"no\""},
        {"if false then 1", "undefined"},
        {"1 +\n 2", "3"},
        {"list = #(1,\n 2); list[4] = 9; #(list[2], list[3], list[9], list.count)", "#(2, undefined, undefined, 4)"},
        {"p = [1,2,3]; q = p; q.y = 7; #(p, q)", "#([1,2,3], [1,7,3])"},
        {"x = 1; (local x = 2); x", "1"},
        {"fn factorial n = (if n < 2 then return 1; n * factorial (n - 1)); factorial 5", "120"},
    });
}

TEST_F(Language, VariablesLiveInTheirScopes) {
    expectOutcomes({
        {"fn f = x; (local x = 1; f())", "script:1: unknown name \"x\""},
        {"fn g v = (doubled = v * 2); g 4; doubled", "8"},
        {"fn twice a A = a; twice 1 2", "2"},
        {"(local a = 1; local A = a + 1; a)", "2"},
        {"n = 0; for i = 1 to 3 do (n = n + 1; i = 100); n", "3"},
        {"for i = 1 to 2 do (local k = i); k", "script:1: unknown name \"k\""},
        {"i = 7; for i = 1 to 2 do (); i", "7"},
    });
}

TEST_F(Language, NamesDenoteWhatDefinesThemLast) {
    expectOutcomes({
        {"instance", "instance()"},
        {"(local instance = 3; instance + 1)", "4"},
        {"instance", "instance()"},
        {"fn instance x = x * 2; instance 4", "8"},
        {"fn instance x = x * 3; instance 4", "12"},
        {"color = 1; #(color, color 255 0 0)", "#(1, (color 255 0 0))"},
        {"x = 1; #(x + (x = 5), (x = 2) + x, x - x)", "#(6, 4, 0)"},
        {"for i = 1 to 2 do local k = i; k", "script:1: unknown name \"k\""},
        {"p = [1,2,3]; p.z = p.x + 9; p", "[1,2,10]"},
    });
}

TEST_F(Language, ErrorsNameTheirLine) {
    expectOutcomes({
        {"\n\nBoxx length:1", "script:3: unknown name \"Boxx\""},
        {"(\n Box lenght:1\n)", "script:2: unknown property \"lenght\" in Box"},
        {"b = Box()\nb.length = \"long\"", "script:2: length: expected a number but got \"long\""},
        {"b.material = Checker()", "script:1: material: expected a material but got Checker"},
        {"if 1 then 2", "script:1: expected true or false but got 1"},
        {"1 + \"a\"", "script:1: \"+\" does not take integer and string"},
        {"1 / 0", "script:1: division by zero"},
        {"x = 2; y = 0\nz = x +\n  x / y", "script:3: division by zero"},
        {"x = 2; y = 0\n[x, x -\n  x * (y - x /\n y), 0]", "script:3: division by zero"},
        {"x = 4611686018427387903\n[0, 1 +\n x * 2]", "script:3: the result is too large for an integer"},
        {"p = [1,2,3]\n[1, 2, p + p]", "script:2: expected a number but got [2,4,6]"},
        {"#(1)[0]", "script:1: expected an index from 1 to 10000000 but got 0"},
        {"color 1 2", "script:1: color wants 3 arguments but got 2"},
        {"render camra:b", "script:1: render has no argument \"camra:\""},
        {"x = 1\ny = * 2", "script:2: syntax error: expected a value but found \"*\""},
        {"(\n1\n", "script:1: syntax error: this \"(\" is never closed"},
        {"\n\"open", "script:2: syntax error: the string has no closing quote"},
        {"while true do 1", "script:1: syntax error: expected a value but found \"while\""},
        {"$Box001", "script:1: syntax error: unexpected \"$\""},
        {"1 = 2", "script:1: syntax error: the left side of \"=\" cannot be assigned to"},
    });
    EXPECT_THAT(outcome("\nloadMaxFile \"missing.max\""), testing::MatchesRegex("script:2: .*missing.max.*"));
}

TEST_F(Language, SyntaxErrorRunsNothing) {
    outcome("Box()\n)");
    EXPECT_EQ(outcome("getNodeByName \"Box001\""), "undefined");
}

TEST_F(Language, RunawayScriptsEndInAnError) {
    std::string longSum = "1";
    for (int i = 0; i < 100000; ++i) {
        longSum += "+1";
    }
    for (const std::string& script : {std::string(100000, '('), longSum, std::string("fn f = f(); f()")}) {
        EXPECT_EQ(outcome(script), "script:1: the script is nested too deeply");
    }
    EXPECT_EQ(outcome("9223372036854775807 + 1"), "script:1: the result is too large for an integer");
}

TEST_F(Language, ArithmeticOnNumbersIsNestedAsDeeplyAsAnyOther) {
    // The same sum, once of numbers and once of points, at the end of a recursion just deep enough for the error. Each
    // turn of the recursion goes several levels deeper, so the sum is also put in up to as many parentheses.
    const std::string tooDeep = "script:2: the script is nested too deeply";
    for (const auto& [sum, result] : Cases{{"x * 2 + x - x / 3", "8"}, {"[1, x * 2 + x - x / 3]", "[1,8]"}}) {
        for (int parentheses = 0; parentheses < 8; ++parentheses) {
            const auto outcomeAtDepth = [&](const std::string& x, const int depth) {
                return outcome("x = " + x + "\nfn f n = if n == 0 then " + std::string(parentheses, '(') + sum +
                               std::string(parentheses, ')') + " else f (n - 1)\nf " + std::to_string(depth));
            };
            int fits = 0;
            int limit = 1000;
            ASSERT_EQ(outcomeAtDepth("[3,3,3]", limit), tooDeep);
            while (limit - fits > 1) {
                const int depth = (fits + limit) / 2;
                (outcomeAtDepth("[3,3,3]", depth) == tooDeep ? limit : fits) = depth;
            }
            EXPECT_EQ(outcomeAtDepth("3", limit - 1), result) << sum << " in " << parentheses;
            EXPECT_EQ(outcomeAtDepth("3", limit), tooDeep) << sum << " in " << parentheses;
        }
    }
}

} // namespace
} // namespace Testing
