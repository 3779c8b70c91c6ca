// The libxml2 functions the published workbooks' XML and the published pages are read with.
#include "io/lazy/lazy.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

// Defines libxml2 functions that forward to those of the same name in the library. They share one
// soname, so whichever is called first opens the library and the rest only look their names up in
// that handle. A failed lookup ends the process with code 127, so callers get no error value for
// it.
#define XML(ret, name, params, args) ABITRON_LAZY(ABITRON_SONAME_XML2, ret, name, params, args)

// Each entry must agree with the libxml2 headers, as a C function defined otherwise than declared
// does not compile. A function without parameters takes (void) and (), as xmlInitParser does.
XML(htmlParserCtxtPtr, htmlCreatePushParserCtxt,
    (htmlSAXHandlerPtr a, void* b, const char* c, int d, const char* e, xmlCharEncoding f),
    (a, b, c, d, e, f))
XML(int, htmlCtxtUseOptions, (htmlParserCtxtPtr a, int b), (a, b))
XML(void, htmlFreeParserCtxt, (htmlParserCtxtPtr a), (a))
XML(int, htmlParseChunk, (htmlParserCtxtPtr a, const char* b, int c, int d), (a, b, c, d))
XML(void, xmlFreeTextReader, (xmlTextReaderPtr a), (a))
XML(void, xmlInitParser, (void), ())
XML(xmlTextReaderPtr, xmlReaderForMemory,
    (const char* a, int b, const char* c, const char* d, int e), (a, b, c, d, e))
XML(const xmlChar*, xmlTextReaderConstLocalName, (xmlTextReaderPtr a), (a))
XML(const xmlChar*, xmlTextReaderConstValue, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderIsEmptyElement, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderMoveToElement, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderMoveToFirstAttribute, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderMoveToNextAttribute, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderNodeType, (xmlTextReaderPtr a), (a))
XML(int, xmlTextReaderRead, (xmlTextReaderPtr a), (a))
XML(void, xmlTextReaderSetStructuredErrorHandler,
    (xmlTextReaderPtr a, xmlStructuredErrorFunc b, void* c), (a, b, c))
