// The XML reader layer: elements with attributes in document order, text, malformed input, and a
// handler's failure stopping the parse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/XmlReader.h"

using game::IAttrList;
using game::IContentHandler;

namespace
{
struct Recorder final : IContentHandler
{
    std::vector<std::string> events;
    std::string throwAt;
    void StartElement(const char* name, const IAttrList& a) override
    {
        if (throwAt == name)
            throw std::runtime_error("stop");
        std::string e = std::string("<") + name;
        for (int i = 0; i < a.Count(); ++i)
            e += std::string(" ") + a.GetName(i) + "=" + a.GetValue(i);
        events.push_back(e);
    }
    void EndElement(const char* name) override { events.push_back(std::string("/") + name); }
    void Characters(const char* text, int length) override
    {
        const std::string t(text, static_cast<size_t>(length));
        if (t.find_first_not_of(" \n") != std::string::npos)
            events.push_back("'" + t + "'");
    }
};
} // namespace

TEST(XmlReaderTest, ReportsElementsAttributesInDocumentOrderAndText)
{
    Recorder r;
    ASSERT_TRUE(game::ParseXml("<a z=\"1\" b=\"&amp;2\" m=\"\xC3\xA9\"><b/>hi</a>", r));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a z=1 b=&2 m=\xC3\xA9", "<b", "/b", "'hi'", "/a"}));
}

TEST(XmlReaderTest, MalformedXmlFailsWithItsLine)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"unclosed", "<a>\n<b>\n</a>"}, {"empty", ""}, {"garbage", "\x01\x02"}, {"two roots", "<a/><b/>"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder r;
        std::string error;
        EXPECT_FALSE(game::ParseXml(c.text, r, &error));
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(XmlReaderTest, AHandlerFailureStopsTheParseAndGoesOn)
{
    Recorder r;
    r.throwAt = "b";
    EXPECT_THROW(game::ParseXml("<a><b/><c/></a>", r), std::runtime_error);
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a"}));
}
