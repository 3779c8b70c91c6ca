#pragma once
// A walk over the nodes of an XML part with libxml2's streaming reader: nothing of the document
// is held beyond the node at hand, no network, no entities expanded, and a document type
// declaration (the road to entity bombs) refused.
#include <string>
#include <string_view>

struct _xmlTextReader;

namespace published {

class TXmlNodes final {
public:
    // The text must outlive this.
    explicit TXmlNodes(std::string_view xml);
    ~TXmlNodes();
    TXmlNodes(const TXmlNodes&) = delete;
    TXmlNodes& operator=(const TXmlNodes&) = delete;

    // Moves to the next node; false at the end of the document or on a fault (Fault()).
    bool Next();
    bool Open() const;  // an element's start
    bool Close() const; // an element's end (never for an empty element: see Empty)
    bool Empty() const; // an element without content: no Close follows
    bool Text() const;  // text, CDATA or significant blanks
    // The element's name without its namespace prefix; the text of a text node.
    std::string_view Name() const;
    std::string_view Value() const;
    // The value of the element's attribute of that name (any namespace prefix); empty when none.
    std::string Attr(std::string_view localName);
    const std::string& Fault() const { return Fault_; }

private:
    _xmlTextReader* R_ = nullptr;
    int Type_ = 0;
    std::string Fault_;
};

} // namespace published
