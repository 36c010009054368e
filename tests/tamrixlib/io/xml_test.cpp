#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlstring.h"
#include "tamrixlib/io/xmlvalidator.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tests/support/common/corruption.h"
#include "tests/tamrixlib/io/fixture.h"

#include <cstdlib>

namespace Testing {
namespace {

using Flag = XmlValidatorFlag;

const XmlValidator VALIDATOR = {u"curve", Path(u"C:\\a.xml")};

String repeated(const String& text, const int count) {
    return String::join(Stack<String>(count, text), u"");
}

/// The rule that an error names, without the lines about the file; empty when the check passes.
template <typename TCheck>
std::string violation(const String& xml, const TCheck& check) {
    const XmlReaderNode document(xml);
    const std::string error = failureOf([&] { check(*document.getFirstChild()); });
    const std::size_t start = std::min(error.size(), std::string_view("ERROR in curve file: ").size());
    return error.substr(start, error.find("\nFile name") - start);
}

TEST(XmlReader, GivesTheTreeOfElements) {
    XmlReaderNode parsed(
        u"\uFEFF<?xml version='1.0'?><!-- note --><a x='1' Ž='2'><b/> t&lt;&#x17E;<c><![CDATA[z]]></c>u<B>2</B></a>");
    const XmlReaderNode root = std::move(parsed);
    EXPECT_FALSE(parsed.isValid());
    ASSERT_EQ(root.getNumChildren(), 1);
    EXPECT_EQ(root.getName(), u"");
    EXPECT_EQ(root.getNextSibling(), nullptr);

    const XmlReaderNode& a = *root.getChild(u"A");
    EXPECT_EQ(a.getParent(), &root);
    EXPECT_EQ(a.getValue(), u" t<ž");
    EXPECT_EQ(a.getNumAttributes(), 2);
    EXPECT_EQ(a.getChild(u"c")->getValue(), u"");
    EXPECT_EQ(a.getChild(u"c")->getNextSibling()->getNextSibling(), nullptr);
    EXPECT_EQ(a.getChild(u"d"), nullptr);

    String visited;
    a.enumerateChildren(u"b", [&](const XmlReaderNode& child) { visited << child.getName() << child.getValue(); });
    EXPECT_EQ(visited, u"bB2");

    String value;
    EXPECT_TRUE(a.tryGetAttribute(u"X", value));
    EXPECT_FALSE(a.tryGetAttribute(u"ž", value));
    EXPECT_FALSE(a.tryGetAttribute(u"", value));
    EXPECT_EQ(value, u"1");
}

TEST(XmlReader, IsInvalidAfterBadText) {
    const std::pair<String, bool> cases[] = {
        {"", true}, {"<a></b>", true}, {"<a>", false}, {"<a></a", false}, {"a", false}};
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(XmlReaderNode(text).isValid(), valid) << text;
    }
}

TEST(XmlReader, RefusesNestingThatWouldExhaustTheStack) {
    // Each of these opens one element, however much it looks like closing one.
    for (const String level : {"<a>", "<a x='/>' y = \"</a>\">", "<a><!--></a>-->", "<a><![CDATA[></a>]]>",
                               "<a><?p ></a>?>", "<a><!DOCTYPE [></a>]>", "<a='><b/>"}) {
        EXPECT_TRUE(XmlReaderNode(repeated(level, 400) + repeated("</a>", 400)).isValid()) << level;
        EXPECT_FALSE(XmlReaderNode(repeated(level, 600) + repeated("</a>", 600)).isValid()) << level;
    }
    EXPECT_FALSE(XmlReaderNode(repeated("<a>", 200'000)).isValid());
    EXPECT_TRUE(XmlReaderNode(repeated("<a x='>'/><a/><a></a><!--<a>-->", 1000)).isValid());
}

TEST(XmlReader, SurvivesCorruption) {
    expectSurvivesCorruption("<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><a x=\"1 2\"><!-- c "
                             "--><b>&amp;&#382;ž</b><![CDATA[z]]><b/></a>",
                             [](const std::string& bytes) {
                                 const XmlReaderNode document(String::fromUtf8(bytes));
                                 if (const XmlReaderNode* top =
                                         document.isValid() ? document.getFirstChild() : nullptr) {
                                     XmlWriterNode copy(u"copy");
                                     copy.addTree(*top);
                                     copy.toString(true);
                                     VALIDATOR.validateAttributes(*top, {{u"x", Flag::XY}});
                                     VALIDATOR.validateChildren(*top, {{u"b", 1, 2, Flag::LEAF}});
                                 }
                             },
                             {"ERROR in curve file: "});
}

TEST(XmlWriter, PrintsCompactlyOrIndented) {
    XmlWriterNode node(u"a", u"v");
    XmlWriterNode& first = node.addChild(u"b");
    node.addChild(XmlWriterNode(u"c", u"<&>\"'ž")).addAttribute(u"q", u"1 \"q\"").addAttribute(u"Ž", "it's");
    node.addChild(u"n", 1e-7f);
    first.addAttribute(u"half", 0.5f);

    EXPECT_EQ(node.toString(false),
              u"<a>v<b half=\"0.5\"/><c q='1 \"q\"' Ž=\"it's\">&lt;&amp;&gt;&quot;&apos;ž</c><n>1e-07</n></a>");
    EXPECT_EQ(first.getAttribute(u"HALF"), u"0.5");
    EXPECT_FALSE(first.getAttribute(u"whole"));

    XmlWriterNode copy(u"copy");
    copy.addTree(*XmlReaderNode(node.toString(false)).getFirstChild());
    EXPECT_EQ(copy.toString(false), u"<copy>" + node.toString(false) + u"</copy>");

    node = XmlWriterNode(u"a", u"v");
    node.addChild(u"b");
    EXPECT_EQ(node.toString(true), u"<a>\n\tv\n\t<b/>\n</a>\n");
}

TEST(XmlString, SetsAndMergesValues) {
    XmlString message;
    EXPECT_EQ(message.text(), u"<root/>");
    message.addChild(u"a", u"1");
    message.addChild(u"c", u"<&");
    message.addChild(u"a", u"2");
    message.addChild(u"A", u"3");
    EXPECT_EQ(message.text(), u"<root><c>&lt;&amp;</c><a>2</a><A>3</A></root>");
    EXPECT_TRUE(message.contains(u"A", u"2"));
    EXPECT_TRUE(message.contains(u"c", u"<&"));

    message.addTree(XmlString::fromString(u"<root><b>X</b><a>12x</a></root>"));
    EXPECT_EQ(message.text(), u"<root><c>&lt;&amp;</c><b>X</b><a>12x</a></root>");
    EXPECT_FALSE(message.contains(u"b", u"x"));
    EXPECT_EQ(message.getChild<uint64_t>(u"a"), 12u);
    EXPECT_FALSE(message.getChild<uint64_t>(u"b"));
    EXPECT_FALSE(message.getChild<uint64_t>(u"missing"));
    EXPECT_EQ(XmlString(u"empty", u"").getChild(u"empty"), u"");
}

TEST(XmlString, AcceptsAnyText) {
    const std::pair<String, bool> cases[] = {
        {"<root><a>1</a></root><b/>", false}, {"<root", false}, {"<x><a>1</a></x>", true}};
    for (const auto& [text, valid] : cases) {
        XmlString message = XmlString::fromString(text);
        EXPECT_EQ(message.isValid(), valid) << text;
        EXPECT_FALSE(message.getChild(u"a")) << text;
        message.addChild(u"b", u"2");
        EXPECT_TRUE(message.contains(u"b", u"2")) << text;
    }
}

TEST(XmlValidator, ChecksTheFormOfValues) {
    struct Case {
        Flags<Flag> flags;
        std::string form;
        std::vector<std::string> accepted, rejected;
    };
    const Case cases[] = {
        {Flag::EMPTY, "empty", {""}, {"a"}},
        {Flag::NON_EMPTY, "non-empty", {"a"}, {""}},
        {Flag::INTEGER, "integer", {" 12\n", std::string(200'000, '1')}, {"-12", "+12", "1.", ""}},
        {Flag::FLOAT, "float", {"5.", "-1e5", "+1.5E-5"}, {".5", "-", "1e", "1.2.3", "1 2"}},
        {{Flag::EMPTY, Flag::FLOAT}, "float", {}, {""}},
        {Flag::BOOL, "bool ('true' or 'false')", {"TRUE", "0"}, {"yes"}},
        {Flag::XY, "XY vector (2 floats)", {"1   -2.5"}, {"1\t2", "1", "1 2 3"}},
        {Flag::RGB, "RGB color (3 floats)", {"1 2 3"}, {"1 2", "1 2 x"}},
        {Flag::XYZ, "XYZ vector (3 floats)", {"1 2 3"}, {"1 2 3 4"}},
    };
    for (const Case& rule : cases) {
        const auto check = [&](const std::string& value) {
            return violation(String::fromUtf8("<a>" + value + "</a>"),
                             [&](const XmlReaderNode& node) { VALIDATOR.validateNode(node, rule.flags); });
        };
        for (const std::string& value : rule.accepted) {
            EXPECT_EQ(check(value), "");
        }
        for (const std::string& value : rule.rejected) {
            EXPECT_EQ(check(value), "Element value mismatch. Expected " + rule.form + ", got: '" + value + "'");
        }
    }
}

TEST(XmlValidator, ChecksAttributesAndChildren) {
    const std::pair<String, std::string> cases[] = {
        {"<a X='1'><P/><p/></a>", ""},
        {"<a z='1'/>", "Unknown atrribute: 'z', allowed attributes: 'b', 'X'"},
        {"<a x=' N'/>", "Atribute 'x' value mismatch. Expected integer, got: ' N'"},
        {"<a/>", "Missing mandatory attribute: 'X'"},
        {"<a x='1' X='2'/>", "There is more than 1 attribute of type 'X': 2 are present"},
        {"<a x='1'><z/></a>", "Unknown child element: 'z', allowed children: 'one', 'p'"},
        {"<a x='1'><p/></a>",
         "Missing mandatory child element(s) 'p': required at least 2 elements, but only 1 are present"},
        {"<a x='1'><one/><one/></a>",
         "Too many child elements of type 'one': required at most 1 element, but 2 are present"},
        {"<a x='1'><p><q/></p></a>", "Element expected to be leaf, instead it has 1 children"},
        {"<a x='1'><one y='1'/></a>", "Element cannot have attributes, instead it has 1"},
    };
    const auto check = [](const XmlReaderNode& node) {
        VALIDATOR.validateAttributes(node, {{u"X", {Flag::MANDATORY, Flag::INTEGER}}, {u"b", {}}, {u"x", Flag::EMPTY}});
        VALIDATOR.validateChildren(
            node, {{u"p", 2, XmlValidator::AllowedChild::UNLIMITED, Flag::LEAF}, {u"one", 0, 1, Flag::NO_ATTRIBUTES}});
    };
    for (const auto& [xml, expected] : cases) {
        EXPECT_EQ(violation(xml, check), expected);
    }
}

TEST(XmlValidator, ShowsTheWayToTheElement) {
    const XmlReaderNode document(u"<a n='&lt;'><b/><x/><B><c/></B></a>");
    const XmlReaderNode& c = *document.getFirstChild()->getChild(u"x")->getNextSibling()->getFirstChild();
    EXPECT_EQ(failureOf([&] { VALIDATOR.fail(c, u"Wrong"); }),
              "ERROR in curve file: Wrong\nFile name: " + std::string(std::getenv("TAMRIX_HOME")) +
                  "/drive_c/a.xml\nXML tree path:\n<a n=\"<\">\n   <B>[2]\n      <c>");
}

} // namespace
} // namespace Testing
