/*
 * Wraps libxml2's streaming reader so that callers loop on Next and ask about the current node.
 * Next records the node's type, which the tests for start, end and text rely on, while names and
 * values come straight from the reader as views. The first fault is kept and ends the walk for
 * good, so callers must check Fault after the loop to tell a broken document from its end.
 */
#include "io/published/xml_nodes.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <climits>

namespace published {

namespace {

// Keeps libxml2 from printing errors; Next reports them through Fault_.
void Quiet(void*, xmlErrorPtr) {}

std::string_view View(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

} // namespace

TXmlNodes::TXmlNodes(std::string_view xml) {
    static const bool init = (xmlInitParser(), true);
    (void)init;
    // The reader takes the size as an int, so a larger text would be cut or turn negative in the
    // cast.
    if (xml.size() > INT_MAX) {
        Fault_ = "the XML is too large";
        return;
    }
    R_ = xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                XML_PARSE_NOCDATA);
    if (!R_)
        Fault_ = "the XML cannot be read";
    else
        xmlTextReaderSetStructuredErrorHandler(R_, Quiet, nullptr);
}

TXmlNodes::~TXmlNodes() {
    if (R_)
        xmlFreeTextReader(R_);
}

bool TXmlNodes::Next() {
    if (!R_ || !Fault_.empty())
        return false;
    const int r = xmlTextReaderRead(R_);
    if (r == 0)
        return false;
    if (r < 0) {
        Fault_ = "the XML is broken";
        return false;
    }
    Type_ = xmlTextReaderNodeType(R_);
    if (Type_ == XML_READER_TYPE_DOCUMENT_TYPE || Type_ == XML_READER_TYPE_ENTITY_REFERENCE) {
        Fault_ = "the XML declares a document type, which a workbook never does";
        return false;
    }
    return true;
}

bool TXmlNodes::Open() const {
    return Type_ == XML_READER_TYPE_ELEMENT;
}
bool TXmlNodes::Close() const {
    return Type_ == XML_READER_TYPE_END_ELEMENT;
}
bool TXmlNodes::Empty() const {
    return Type_ == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(R_) == 1;
}
bool TXmlNodes::Text() const {
    return Type_ == XML_READER_TYPE_TEXT || Type_ == XML_READER_TYPE_CDATA ||
           Type_ == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

std::string_view TXmlNodes::Name() const {
    return View(xmlTextReaderConstLocalName(R_));
}
std::string_view TXmlNodes::Value() const {
    return View(xmlTextReaderConstValue(R_));
}

std::string TXmlNodes::Attr(std::string_view localName) {
    std::string out;
    if (xmlTextReaderMoveToFirstAttribute(R_) != 1)
        return out;
    do {
        if (View(xmlTextReaderConstLocalName(R_)) == localName) {
            out = std::string(View(xmlTextReaderConstValue(R_)));
            break;
        }
    } while (xmlTextReaderMoveToNextAttribute(R_) == 1);
    // The reader must return to the element, or Name would give the attribute's name.
    xmlTextReaderMoveToElement(R_);
    return out;
}

} // namespace published
