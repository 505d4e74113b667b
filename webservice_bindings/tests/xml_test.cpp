// Objects written and read back: golden documents for the cases the
// services spell out, every registered type validated against the contract
// schemas by xmllint and read back unchanged, and the reader's refusals.
#include "platform/soap/access.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml.h"
#include "platform/soap/xml_document.h"
#include "webservice_bindings/generated/ActionWebService.h"
#include "webservice_bindings/generated/ApisulLog_Integracao_Modelo.h"
#include "webservice_bindings/generated/ApisulLog_Integracao_Modelo_Retorno.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Carga.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Frete.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_MDFe.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_Carga.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_MDFe.h"
#include "webservice_bindings/generated/PamCard.h"
#include "webservice_bindings/generated/SiviraFull.h"
#include "webservice_bindings/generated/bindings.h"
#include "webservice_bindings/tests/fill.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace zanto::webservice {
namespace {

namespace fs = std::filesystem;
using soap::TRemotable;
using soap::ValueKind;
using testing::Fill;

// Returns the file's bytes unchanged, read in binary mode. A file that cannot be opened yields an
// empty string rather than an error, so callers see an empty text, not an exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture shared by every case below. Suite setup and teardown run once around all of them, and
// the helpers are static so the free functions and cases can call them without an instance.
class Xml : public ::testing::Test {
protected:
    // Switches the whole process to a decimal-comma locale before any case runs, so every write
    // and read below happens under it. The flag is only recorded here and checked by the number
    // test, so a missing locale fails that one case instead of the whole suite.
    static void SetUpTestSuite() {
        // Numbers must not follow the locale: run under one with a decimal comma.
        localeTookEffect = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr &&
                           std::string(std::localeconv()->decimal_point) == ",";
        // Runs after the locale switch, so whatever the bindings set up is done under the same
        // locale the cases use. The teardown calls FinalizeBindings to pair with it.
        InitializeBindings();
    }
    // Reverses the setup: finalizes the bindings, empties both registries, and puts the process
    // back on the C locale so later suites in the same binary do not inherit the decimal comma.
    static void TearDownTestSuite() {
        FinalizeBindings();
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        std::setlocale(LC_ALL, "C");
    }
    // Stays false unless setup both switched the locale and found "," as its decimal point. An
    // inline static needs no definition outside the class.
    static inline bool localeTookEffect = false;

    // One schema that imports every contract schema, for xmllint.
    static fs::path SchemaSet(const fs::path& dir) {
        // The merged schema is written into the caller's folder, and every call overwrites it. The
        // ofstream is closed when the function returns, so the file is complete before xmllint
        // reads it.
        const fs::path file = dir / "all.xsd";
        std::ofstream all(file);
        // A root schema with no target namespace of its own; it only imports, one namespace per
        // line, with each schemaLocation an absolute path into the source tree.
        all << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n";
        // Holds the namespaces already imported. A second contract file with the same target
        // namespace is skipped, so only the first one the directory walk meets is imported.
        std::set<std::string> uris;
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings")) {
            // Only .xsd files count, and anything under a tests folder is left out, so test
            // material never joins the contract set.
            if (entry.path().extension() != ".xsd" ||
                entry.path().string().find("/tests/") != std::string::npos)
                continue;
            const std::string text = ReadFile(entry.path());
            // 17 is the length of targetNamespace=" itself, so at lands on the first character of
            // the URI and the substring runs to the next quote. For targetNamespace="urn:a" the
            // URI is "urn:a". Only the first occurrence in the file is read.
            const auto at = text.find("targetNamespace=\"") + 17;
            const std::string uri = text.substr(at, text.find('"', at) - at);
            if (uris.insert(uri).second)
                all << "  <xs:import namespace=\"" << uri << "\" schemaLocation=\"" << entry.path().string()
                    << "\"/>\n";
        }
        all << "</xs:schema>\n";
        return file;
    }

    // xmllint's verdict on each file: true where it validates. The files go
    // in runs of a bounded command line (the shell takes its command as one
    // argument, at most 128 KiB, however long the temporary folder's name).
    static std::vector<bool> Validates(const fs::path& dir, const std::vector<std::string>& files,
                                       std::string& report) {
        // The schema is rebuilt on every call, so validation always sees the contracts as they are
        // in the source tree now.
        const std::string schema = SchemaSet(dir).string();
        // One output file is reused by every run. Each run's text is appended to report before the
        // next run overwrites the file.
        const std::string saida = (dir / "xmllint.txt").string();
        report.clear();
        // i is advanced only by the inner loop, so each pass of this loop is one xmllint run over
        // the next batch.
        for (std::size_t i = 0; i < files.size();) {
            std::string cmd = "xmllint --noout --nonet --schema " + schema;
            const std::size_t primeiro = i;
            // A run's first file is always taken, even if its path alone passes the bound, so the
            // loop always makes progress. Further files are added while the command stays under
            // 60000 bytes, well below the shell's limit. With 60-byte paths and a 100-byte prefix,
            // a run takes about 980 files.
            for (; i < files.size() && (i == primeiro || cmd.size() + files[i].size() < 60000); ++i)
                cmd += " " + files[i];
            cmd += " > " + saida + " 2>&1";
            // The exit status is ignored: xmllint fails on the first invalid file in a run, and
            // the verdicts are read from the report text instead.
            [[maybe_unused]] const int status = std::system(cmd.c_str());
            report += ReadFile(saida);
        }
        std::vector<bool> out;
        for (const auto& f : files)
            out.push_back(report.find(f + " validates\n") != std::string::npos);
        return out;
    }

    // The operations' wrapper elements the WSDLs declare, by namespace and
    // name. A type of the same name has no global element of its own: its
    // instances travel inside another and are validated there.
    static std::set<std::pair<std::string, std::string>> WrapperElements() {
        // Collects (target namespace, element name) for each top-level xs:element of each WSDL's
        // embedded schemas. The instance test uses these pairs to decide which written files
        // xmllint can check.
        std::set<std::pair<std::string, std::string>> out;
        // libxml2 takes names as xmlChar pointers; X only reinterprets a string literal so it can
        // be passed.
        const auto X = [](const char* s) { return reinterpret_cast<const xmlChar*>(s); };
        // Returns the attribute's value, or an empty string when it is absent. The copy libxml2
        // allocates is released before returning.
        const auto Text = [&](xmlNode* n, const char* attr) {
            xmlChar* v = xmlGetProp(n, X(attr));
            std::string t = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
            return t;
        };
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings")) {
            if (entry.path().extension() != ".wsdl" ||
                entry.path().string().find("/tests/") != std::string::npos)
                continue;
            // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while parsing.
            // A WSDL that fails to parse is skipped and adds no wrappers.
            xmlDoc* d = xmlReadFile(entry.path().c_str(), nullptr, XML_PARSE_NONET);
            if (!d) continue;
            // Walks direct children only, definitions to types to schema to element, so element
            // declarations nested inside complex types are not collected. Names are compared by
            // local name, whatever their prefix.
            for (xmlNode* t = xmlDocGetRootElement(d)->children; t; t = t->next)
                if (t->type == XML_ELEMENT_NODE && xmlStrEqual(t->name, X("types")))
                    for (xmlNode* schema = t->children; schema; schema = schema->next)
                        if (schema->type == XML_ELEMENT_NODE)
                            for (xmlNode* e = schema->children; e; e = e->next)
                                if (e->type == XML_ELEMENT_NODE && xmlStrEqual(e->name, X("element")))
                                    out.emplace(Text(schema, "targetNamespace"), Text(e, "name"));
            xmlFreeDoc(d);
        }
        return out;
    }

    // A folder of the case's own, removed when the case ends.
    struct FreshFolder {
        // The name is joined to gtest's temporary folder. Any leftover from an earlier run under
        // the same name is removed first, so the case starts from an empty folder.
        explicit FreshFolder(const char* name) : path(fs::path(::testing::TempDir()) / name) {
            fs::remove_all(path);
            fs::create_directories(path);
        }
        // Uses the error_code overload so that a failed removal cannot throw from the destructor.
        ~FreshFolder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
        // Copying is deleted so that no two objects ever own, and remove, the same folder.
        FreshFolder(const FreshFolder&) = delete;
        FreshFolder& operator=(const FreshFolder&) = delete;
        fs::path path;
    };

    // Canonicalizes the stored document so the comparison ignores formatting and quoting. For
    // example, <a  b='1'/> becomes <a b="1"></a>, as the last case checks.
    static std::string Golden(const char* name) {
        return soap::CanonicalXml(
            ReadFile(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings/tests/golden" / name));
    }
};

// Each block writes one object, canonicalizes it the same way as the golden, and compares the two
// texts.
TEST_F(Xml, WrittenCasesMatchTheirGoldenDocuments) {
    Embarcador_Carga::Viagem viagem;
    // Codigo is set explicitly to zero, and the result is compared with its own golden, distinct
    // from that of a fresh object.
    viagem.SetCodigo(0);
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(viagem)), Golden("Viagem_Codigo0.xml"));

    WebService_Carga::Booking booking;
    // A default-constructed object, so the golden pins exactly what an untouched instance writes.
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(booking)), Golden("Booking_new.xml"));

    PamCard::requestTO request;
    request.Setcontext("viagem");
    // Items are owned by unique_ptr and moved into the request. The second item gets a key but no
    // value, so the golden also covers an item with an unset member.
    std::vector<std::unique_ptr<PamCard::fieldTO>> fields;
    fields.push_back(std::make_unique<PamCard::fieldTO>());
    fields.back()->Setkey("viagem.id");
    fields.back()->Setvalue("1");
    fields.push_back(std::make_unique<PamCard::fieldTO>());
    fields.back()->Setkey("viagem.placa");
    request.Setfields(std::move(fields));
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(request)), Golden("requestTO_two_fields.xml"));

    ActionWebService::CepStruct cep;
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(cep)), Golden("CepStruct_new.xml"));

    SiviraFull::Viagem entrega;
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(entrega)), Golden("Viagem_delivery_new.xml"));
}

// Round-trips every registered class in three forms, then checks all written files against the
// contract schemas in one batch at the end.
TEST_F(Xml, EveryRegisteredClassValidatesAgainstTheSchemasAndReadsBackEqual) {
    const FreshFolder folder("soap_instances");
    const fs::path& dir = folder.path;
    // Guards against a TypeInfo appearing more than once in the registry; each is processed only
    // on its first appearance.
    std::set<const soap::TypeInfo*> seen;
    std::vector<std::string> files;
    // Computed once before the loop, since it parses every WSDL.
    const auto wrappers = WrapperElements();
    // One empty and one full instance per registered class; the full one has
    // a value of its own in every member.
    for (const soap::TypeInfo* info : [] {
             std::vector<const soap::TypeInfo*> v;
             for (const auto& e : soap::RemClassRegistry().All())
                 if (e.info->kind == soap::TypeKind::Class) v.push_back(e.info);
             return v;
         }()) {
        if (!seen.insert(info).second) continue;
        // Empty, full, and full again from the next index.
        for (int full = 0; full < 3; ++full) {
            // Labels every failure inside this iteration, for example "Viagem full 2" or "Viagem
            // empty".
            SCOPED_TRACE(std::string(info->name) + (full ? " full " + std::to_string(full) : " empty"));
            std::unique_ptr<TRemotable> o(info->create());
            if (full) testing::FillFrom(*o, 2, full - 1);
            std::string xml;
            // A write failure is recorded and only this variant is skipped, so the remaining
            // classes still run.
            try {
                xml = soap::WriteXml(*o);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            // The file name is unit_class_variant.xml. The unit prefix keeps apart classes of the
            // same name from different units, which would otherwise overwrite each other's files.
            const std::string file = (dir / (std::string(info->unitName) + "_" + std::string(info->name) +
                                             (full ? "_full" + std::to_string(full) + ".xml" : "_empty.xml")))
                                         .string();
            std::ofstream(file, std::ios::binary) << xml;
            const auto entry = soap::RemClassRegistry().ByType(*info);
            // A class whose namespace and name match a WSDL wrapper element is still written and
            // read back, but it is not sent to xmllint, because the contract schemas hold no
            // global element it could be validated against.
            if (!wrappers.count({entry->uri, entry->XmlName()})) files.push_back(file);
            std::unique_ptr<TRemotable> back;
            try {
                back = soap::ReadXml(xml, *info);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << "\n" << xml;
                continue;
            }
            // Difference returns an empty string when the two objects match; otherwise it
            // describes the first mismatch, under the given root path.
            EXPECT_EQ(testing::Difference(*o, *back, "/" + std::string(info->name)), "") << xml;
        }
    }
    // Null items where items are nillable; an unbounded array given but
    // empty, which the wire cannot tell from one never given.
    {
        // Covers nillable items: a null first item followed by an item holding only key "k".
        PamCard::requestTO request;
        std::vector<std::unique_ptr<PamCard::fieldTO>> fields;
        fields.push_back(nullptr);
        fields.push_back(std::make_unique<PamCard::fieldTO>());
        fields.back()->Setkey("k");
        request.Setfields(std::move(fields));
        const std::string xml = soap::WriteXml(request);
        files.push_back((dir / "PamCard_requestTO_null_item.xml").string());
        std::ofstream(files.back(), std::ios::binary) << xml;
        // kType is the TypeInfo the reader builds from; it returns the object as a TRemotable.
        auto back = soap::ReadXml(xml, PamCard::requestTO::kType);
        EXPECT_EQ(testing::Difference(request, *back, "/requestTO"), "") << xml;
        // The null item comes back in place as a null, neither dropped nor moved, so the count
        // stays 2 and the order holds.
        ASSERT_EQ(static_cast<const PamCard::requestTO&>(*back).fields().size(), 2u);
        EXPECT_EQ(static_cast<const PamCard::requestTO&>(*back).fields()[0], nullptr);

        PamCard::requestTO empty;
        // Setting an empty vector marks the member as specified, as the assertion confirms. After
        // the round trip it reads as not specified, because nothing on the wire marks an empty
        // array apart from an absent one.
        empty.Setfields({});
        ASSERT_TRUE(empty.fields_Specified());
        const std::string none = soap::WriteXml(empty);
        files.push_back((dir / "PamCard_requestTO_empty_fields.xml").string());
        std::ofstream(files.back(), std::ios::binary) << none;
        auto read = soap::ReadXml(none, PamCard::requestTO::kType);
        EXPECT_FALSE(static_cast<const PamCard::requestTO&>(*read).fields_Specified()) << none;
    }
    // Guards against a nearly empty registry, which would otherwise let the validation below pass
    // with almost nothing checked.
    ASSERT_GT(files.size(), 100u);
    std::string report;
    // All files go to xmllint in as few runs as the command-line bound allows.
    const auto verdicts = Validates(dir, files, report);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(verdicts[i]) << files[i];
    // Trimmed to 4000 characters so the summary message stays readable; each refused file has
    // already been reported by name above.
    if (report.size() > 4000) report = report.substr(0, 4000);
    // Cast to long to match count's difference type in EXPECT_EQ. The full report is attached only
    // to this summary check.
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), true), static_cast<long>(files.size())) << report;
}

// The element names directly under the root, in document order.
std::vector<std::string> TopElements(const std::string& xml) {
    // A plain scan over tags, not a parser: depth counts open tags and drops at closing ones, and
    // names are taken only at depth 1, the root's children.
    std::vector<std::string> out;
    int depth = 0;
    for (std::size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
        // Declarations, comments and processing instructions are stepped over without changing
        // depth.
        if (xml[at + 1] == '?' || xml[at + 1] == '!') continue;
        const bool closing = xml[at + 1] == '/';
        const auto end = xml.find('>', at);
        // A self-closing tag opens nothing, so it is recorded when at depth 1 but does not
        // increase the depth.
        const bool empty = xml[end - 1] == '/';
        if (closing) {
            --depth;
            continue;
        }
        // The name runs to the first space, slash or '>', so any prefix stays part of it. Trace of
        // <R><A/><B>x</B></R>: R takes depth to 1, A is recorded, B is recorded and takes depth to
        // 2, </B> brings it back to 1, </R> to 0. The result is {A, B}.
        if (depth == 1) out.push_back(xml.substr(at + 1, xml.find_first_of(" />", at + 1) - at - 1));
        if (!empty) ++depth;
    }
    return out;
}

// Checks the order of members on the wire: those inherited from base classes come before the
// class's own, on two and on three levels.
TEST_F(Xml, BaseMembersComeFirst) {
    using namespace ApisulLog_Integracao_Modelo_Retorno;
    RetornoInsereSMP r;
    testing::Fill(r, 1);
    // The expected list assumes every member is written once filled; the last three names follow
    // the four that come before them.
    EXPECT_EQ(TopElements(soap::WriteXml(r)),
              (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso",
                                        "AnoSMP", "IdSMP", "NumeroSMP"}));
    // Three levels: every member of the bases, in their order, before the own.
    ApisulLog_Integracao_Modelo::SMPPontoReprogramacaoModeloIntegracao ponto;
    testing::Fill(ponto, 1);
    std::vector<std::string> expected;
    // The expected order is built from three TypeInfo member lists, taken in the order given, so a
    // change in any level's member list changes the expectation along with it.
    for (const soap::TypeInfo* t :
         {&ApisulLog_Integracao_Modelo::BaseModeloIntegracao2::kType,
          &ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType,
          &ApisulLog_Integracao_Modelo::SMPPontoReprogramacaoModeloIntegracao2::kType})
        for (const auto& m : t->members)
            expected.emplace_back(m.xmlName);
    // Makes sure the middle level contributes enough names that putting the levels in the wrong
    // order could not go unnoticed.
    EXPECT_GT(ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType.members.size(), 5u);
    EXPECT_EQ(TopElements(soap::WriteXml(ponto)), expected);
}

TEST_F(Xml, NumbersTravelInTheCFormAndDoublesReadBackExactly) {
    // Fails instead of skipping, so a run under the C locale cannot pass without exercising the
    // decimal comma.
    ASSERT_TRUE(localeTookEffect) << "the pt_BR.UTF-8 locale with its decimal comma is not installed";
    struct Case {
        double value;
        const char* text;
    };
    // Each value pairs with its exact text. 1/3 needs 16 digits to read back to the same double,
    // and infinities use the XML Schema forms INF and -INF.
    const Case cases[] = {{0.1, "0.1"},
                          {-1e-300, "-1e-300"},
                          {1.0 / 3.0, "0.3333333333333333"},
                          {std::numeric_limits<double>::infinity(), "INF"},
                          {-std::numeric_limits<double>::infinity(), "-INF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ObjetosDeValor::Cliente2 cliente;
        cliente.SetCodigo(c.value);
        const std::string xml = soap::WriteXml(cliente);
        // The decimal point must appear in the text even though the locale's decimal point is a
        // comma.
        EXPECT_NE(xml.find(std::string("<Codigo>") + c.text + "</Codigo>"), std::string::npos) << xml;
        auto back = soap::ReadXml(xml, ObjetosDeValor::Cliente2::kType);
        // Compared exactly: the written digits must read back to the very same double.
        EXPECT_EQ(static_cast<ObjetosDeValor::Cliente2&>(*back).Codigo(), c.value);
    }
    // NaN is checked on its own, since NaN never equals itself; it is written as NaN and read back
    // through isnan.
    ObjetosDeValor::Cliente2 nan;
    nan.SetCodigo(std::numeric_limits<double>::quiet_NaN());
    const std::string xml = soap::WriteXml(nan);
    EXPECT_NE(xml.find("<Codigo>NaN</Codigo>"), std::string::npos);
    EXPECT_TRUE(std::isnan(
        static_cast<ObjetosDeValor::Cliente2&>(*soap::ReadXml(xml, ObjetosDeValor::Cliente2::kType))
            .Codigo()));
}

// Each case must throw SoapReadError whose message is the element's path followed by the reason,
// and it must match in full.
TEST_F(Xml, TheReaderRefusesNamingTheElementAndItsPath) {
    const std::string carga =
        "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
    const std::string apisul = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";
    struct Case {
        const char* what;
        std::string xml;
        const soap::TypeInfo* cls;
        std::string message;
    };
    const Case cases[] = {
        {"an unknown element", "<Viagem xmlns=\"" + carga + "\"><Nada/></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/Viagem/Nada: unknown or misplaced element"},
        {"a misplaced element",
         "<Viagem xmlns=\"" + carga + "\"><Codigo>1</Codigo><Atualizar>true</Atualizar></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/Viagem/Atualizar: unknown or misplaced element"},
        {"a value outside its enumeration",
         "<Viagem xmlns=\"" + carga + "\"><Direcao>Diagonal</Direcao></Viagem>",
         &Embarcador_Carga::Viagem::kType,
         "/Viagem/Direcao: value \"Diagonal\" is not one of DirecaoViagemMultimodal"},
        {"text that is not an int", "<Viagem xmlns=\"" + carga + "\"><Codigo>1,5</Codigo></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/Viagem/Codigo: not an int: \"1,5\""},
        {"a nested refusal", "<Viagem xmlns=\"" + carga + "\"><Navio><Codigo>x</Codigo></Navio></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/Viagem/Navio/Codigo: not an int: \"x\""},
        {"a missing required element",
         "<Booking xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
         "<ProtocolReferenceIntegration/></Booking>",
         &WebService_Carga::Booking::kType, "/Booking/ClientReference: missing required element"},
        {"the wrong root", "<Navio xmlns=\"" + carga + "\"/>", &Embarcador_Carga::Viagem::kType,
         "/Navio: unknown or misplaced element"},
        // Valid by the schema, but the class asked for is the element class:
        // a derived type's object would be of another class.
        {"a derived root where the element class is asked for",
         "<SMPPontoModeloIntegracao xmlns=\"" + apisul + "\" xmlns:tns=\"" + apisul +
             "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
             " i:type=\"tns:SMPPontoReprogramacaoModeloIntegracao\"/>",
         &ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao::kType,
         "/SMPPontoModeloIntegracao: xsi:type \"tns:SMPPontoReprogramacaoModeloIntegracao\" is not "
         "SMPPontoModeloIntegracao or a type derived from it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            soap::ReadXml(c.xml, *c.cls);
            // Reaching this line means the read succeeded when it should have thrown. An exception
            // of any other type escapes the catch and fails the case.
            ADD_FAILURE() << "read";
        } catch (const soap::SoapReadError& e) {
            // The whole message is compared here, unlike the service-document test, which only
            // looks for a fragment.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// --- service documents --------------------------------------------------------

const std::string kDcXml = "http://schemas.datacontract.org/2004/07/";
// Declares prefix i for the schema-instance namespace, so i:nil and i:type in the cases resolve.
const std::string kXsiDecl = " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";

// A document whose root is the global element `name` of the data-contract
// namespace `ns`, holding `body`.
std::string Doc(const std::string& name, const std::string& ns, const std::string& body,
                const std::string& declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") {
    // For example, Doc("Viagem", ns, "<Codigo>5</Codigo>") yields the declaration and then <Viagem
    // xmlns="ns" xmlns:i=... xmlns:xs=...><Codigo>5</Codigo></Viagem>. The xs prefix lets
    // i:type="xs:long" resolve, and an empty declaration argument leaves out the prolog.
    return declaration + "<" + name + " xmlns=\"" + ns + "\"" + kXsiDecl +
           " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + body + "</" + name + ">\n";
}

// An unchecked downcast. The cases use it for the class they asked the reader for, and check
// ClassType first wherever a derived class is expected.
template <class T> const T& As(const std::unique_ptr<TRemotable>& o) { return static_cast<const T&>(*o); }

// A case is either valid, with a check to run on the object read, or invalid, with a refusal
// fragment. The constructor lets the array entries be braced lists that leave out the refusal.
struct DocumentCase {
    using Check = std::function<void(const std::unique_ptr<TRemotable>&)>;
    DocumentCase(const char* w, std::string x, const soap::TypeInfo* c, Check ch, std::string r = {})
        : what(w), xml(std::move(x)), cls(c), check(std::move(ch)), refusal(std::move(r)) {}
    const char* what;
    std::string xml;
    const soap::TypeInfo* cls;
    // A valid document: what the object read must show. An invalid one: the
    // reader's message (a fragment of it).
    Check check;
    // An empty refusal is what marks a case as valid; the loop decides by this, never by whether
    // check is set.
    std::string refusal;
};

// Each document is judged twice: xmllint against the contract schemas, and the reader. Both must
// agree that the document is valid or invalid.
TEST_F(Xml, ServiceDocumentsAreReadExactlyWhenTheSchemasTakeThemAndRefusedWhenNot) {
    using namespace Embarcador_Carga;
    const std::string carga = kDcXml + "Dominio.ObjetosDeValor.Embarcador.Carga";
    const std::string mdfe = kDcXml + "Dominio.ObjetosDeValor.MDFe";
    const std::string wsMdfe = kDcXml + "Dominio.ObjetosDeValor.WebService.MDFe";
    const std::string dov = kDcXml + "Dominio.ObjetosDeValor";
    const std::string frete = kDcXml + "Dominio.ObjetosDeValor.Embarcador.Frete";
    const std::string ravex = "http://ravex.invalid/sivirafull/Service.asmx";
    const auto* viagem = &Viagem::kType;
    const auto* divisao = &DivisaoCapacidadeModeloVeicular::kType;
    const auto* vale = &MDFe::ValePedagio::kType;
    const auto* cliente = &ObjetosDeValor::Cliente::kType;
    const auto* rota = &Embarcador_Frete::FreteRota::kType;
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    // A dataset answer: an inline xs:schema and then a diffgram holding two rows. The read case
    // checks that the schema document is kept.
    const std::string dataset =
        "<ReturnID>7</ReturnID><ReturnDataset>"
        "<xs:schema id=\"NewDataSet\"><xs:element name=\"NewDataSet\"/></xs:schema>"
        "<diffgr:diffgram xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\">"
        "<NewDataSet xmlns=\"\"><Table><ID>1</ID></Table><Table><ID>2</ID></Table></NewDataSet>"
        "</diffgr:diffgram></ReturnDataset>";
    const std::string apisul = kDcXml + "ApisulLog.Integracao.Modelo";
    const std::string tns = " xmlns:tns=\"" + apisul + "\"";
    // A point of the derived type among the base type's points.
    const std::string derivedWritten = [] {
        using namespace ApisulLog_Integracao_Modelo;
        SMPModeloIntegracao smp;
        std::vector<std::unique_ptr<SMPPontoModeloIntegracao2>> pontos;
        pontos.push_back(std::make_unique<SMPPontoModeloIntegracao2>());
        pontos.back()->SetIdSMPPonto(1);
        auto reprogramado = std::make_unique<SMPPontoReprogramacaoModeloIntegracao2>();
        reprogramado->SetIdSMPPonto(2);
        reprogramado->SetStatusPonto(7);
        pontos.push_back(std::move(reprogramado));
        smp.SetPontos(std::move(pontos));
        return soap::WriteXml(smp);
    }();
    // An element-class object where its type class is declared: no xsi:type.
    const std::string elementClassWritten = [] {
        Transbordo t;
        auto v = std::make_unique<Viagem>();
        v->SetCodigo(5);
        t.SetViagem(std::move(v));
        return soap::WriteXml(t);
    }();
    EXPECT_EQ(elementClassWritten.find("type="), std::string::npos) << elementClassWritten;
    const auto* smp = &ApisulLog_Integracao_Modelo::SMPModeloIntegracao::kType;
    using ApisulLog_Integracao_Modelo::SMPPontoReprogramacaoModeloIntegracao2;
    const DocumentCase cases[] = {
        // Derived records, by xsi:type.
        {"a derived point written and read back", derivedWritten, smp,
         [](auto& o) {
             // Two points come back: the base item keeps the base class, and the derived item is
             // rebuilt as its own class with its own member.
             const auto& pontos = As<ApisulLog_Integracao_Modelo::SMPModeloIntegracao>(o).Pontos();
             ASSERT_EQ(pontos.size(), 2u);
             // The base item is not promoted: its class stays the declared one.
             EXPECT_EQ(&pontos[0]->ClassType(),
                       &ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType);
             // ASSERT so the static_cast on the next line only runs once the class is known.
             ASSERT_EQ(&pontos[1]->ClassType(), &SMPPontoReprogramacaoModeloIntegracao2::kType);
             const auto& p = static_cast<const SMPPontoReprogramacaoModeloIntegracao2&>(*pontos[1]);
             EXPECT_EQ(p.IdSMPPonto(), 2);
             EXPECT_EQ(p.StatusPonto(), 7);
         }},
        {"a hand-written derived item",
         Doc("SMPModeloIntegracao", apisul,
             "<Pontos" + tns +
                 "><SMPPontoModeloIntegracao i:type=\"tns:SMPPontoReprogramacaoModeloIntegracao\">"
                 "<StatusPonto>3</StatusPonto></SMPPontoModeloIntegracao></Pontos>"),
         smp,
         [](auto& o) {
             // Written by hand, a single derived item holding only StatusPonto 3 must come back as
             // the derived class.
             const auto& pontos = As<ApisulLog_Integracao_Modelo::SMPModeloIntegracao>(o).Pontos();
             ASSERT_EQ(pontos.size(), 1u);
             ASSERT_EQ(&pontos[0]->ClassType(), &SMPPontoReprogramacaoModeloIntegracao2::kType);
             EXPECT_EQ(static_cast<const SMPPontoReprogramacaoModeloIntegracao2&>(*pontos[0]).StatusPonto(),
                       3);
         }},
        {"xsi:type naming the declared type",
         Doc("SMPModeloIntegracao", apisul,
             "<Pontos" + tns +
                 "><SMPPontoModeloIntegracao i:type=\"tns:SMPPontoModeloIntegracao\">"
                 "<IdSMPPonto>4</IdSMPPonto></SMPPontoModeloIntegracao></Pontos>"),
         smp,
         [](auto& o) {
             // xsi:type naming the declared type itself yields the declared class, with its member
             // read.
             const auto& pontos = As<ApisulLog_Integracao_Modelo::SMPModeloIntegracao>(o).Pontos();
             ASSERT_EQ(pontos.size(), 1u);
             EXPECT_EQ(&pontos[0]->ClassType(),
                       &ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType);
             EXPECT_EQ(pontos[0]->IdSMPPonto(), 4);
         }},
        {"a root naming a type derived from the one asked for",
         "<SMPPontoModeloIntegracao xmlns=\"" + apisul + "\"" + tns + kXsiDecl +
             " i:type=\"tns:SMPPontoReprogramacaoModeloIntegracao\"><StatusPonto>3</StatusPonto>"
             "</SMPPontoModeloIntegracao>",
         &ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType,
         [](auto& o) {
             // Asking for the base class with a root whose xsi:type is derived returns the derived
             // object.
             ASSERT_EQ(&o->ClassType(), &SMPPontoReprogramacaoModeloIntegracao2::kType);
             EXPECT_EQ(As<SMPPontoReprogramacaoModeloIntegracao2>(o).StatusPonto(), 3);
         }},
        {"an XML 1.1 declaration, only warned of",
         Doc("Viagem", carga, "<Codigo>5</Codigo>", "<?xml version=\"1.1\" encoding=\"utf-8\"?>\n"), viagem,
         [](auto& o) { EXPECT_EQ(As<Viagem>(o).Codigo(), 5); }},
        {"a nil root", "<Viagem xmlns=\"" + carga + "\"" + kXsiDecl + " i:nil=\"true\"/>", viagem,
         [](auto& o) { EXPECT_EQ(o, nullptr); }},
        {"xs:long on a decimal member",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Capacidade i:type=\"xs:long\">+012</Capacidade>"),
         divisao,
         [](auto& o) {
             // "+012" given as xs:long reads as decimal 12: the plus sign and the leading zero are
             // dropped.
             ASSERT_NE(As<DivisaoCapacidadeModeloVeicular>(o).Capacidade(), nullptr);
             // DecimalString shows the decimal's text form, so the comparison is exact with no
             // floating point involved.
             EXPECT_EQ(As<DivisaoCapacidadeModeloVeicular>(o).Capacidade()->DecimalString(), "12");
         }},
        {"xs:token on a string member",
         Doc("Viagem", carga, "<Descricao i:type=\"xs:token\"> Navio\t  do\n Norte </Descricao>"), viagem,
         [](auto& o) { EXPECT_EQ(As<Viagem>(o).Descricao(), "Navio do Norte"); }},
        {"xs:normalizedString on a string member",
         Doc("Viagem", carga, "<Descricao i:type=\"xs:normalizedString\"> a\tb </Descricao>"), viagem,
         [](auto& o) { EXPECT_EQ(As<Viagem>(o).Descricao(), " a b "); }},
        {"xs:long with a fraction on a decimal member",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Capacidade i:type=\"xs:long\">1.5</Capacidade>"),
         divisao,
         {},
         "/DivisaoCapacidadeModeloVeicular/Capacidade: not a long: \"1.5\""},
        {"xs:positiveInteger zero on a decimal member",
         Doc("DivisaoCapacidadeModeloVeicular", carga,
             "<Capacidade i:type=\"xs:positiveInteger\">-0</Capacidade>"),
         divisao,
         {},
         "/DivisaoCapacidadeModeloVeicular/Capacidade: not an xs:positiveInteger: \"-0\""},
        {"xs:int on a string member",
         Doc("Viagem", carga, "<Descricao i:type=\"xs:int\">1</Descricao>"),
         viagem,
         {},
         "/Viagem/Descricao: xsi:type \"xs:int\" is not the type of the value"},
        {"an element-class object written without xsi:type", elementClassWritten, &Transbordo::kType,
         [](auto& o) {
             // Read back without xsi:type, the element class is still rebuilt, and its member
             // holds 5.
             ASSERT_NE(As<Transbordo>(o).Viagem(), nullptr);
             EXPECT_EQ(As<Transbordo>(o).Viagem()->Codigo(), 5);
         }},
        {"xsi:type naming a type not derived from the declared one",
         Doc("Viagem", carga, "<Navio xmlns:tns=\"" + carga + "\" i:type=\"tns:Porto\"/>"),
         viagem,
         {},
         "/Viagem/Navio: xsi:type \"tns:Porto\" is not"},
        {"xsi:type naming another type than a value's",
         Doc("Viagem", carga, "<Codigo i:type=\"xs:string\">1</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: xsi:type \"xs:string\" is not the type of the value"},
        {"an unknown schema-instance attribute",
         Doc("Viagem", carga, "<Codigo i:foo=\"1\">1</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: unknown attribute \"i:foo\""},
        // Nil on nillable members of every kind.
        {"nil on a nillable int",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Codigo>3</Codigo><Coluna i:nil=\"true\"/>"), divisao,
         [](auto& o) {
             // Nil on an int leaves the zero default and clears Specified, while the neighbouring
             // Codigo is read normally.
             const auto& d = As<DivisaoCapacidadeModeloVeicular>(o);
             EXPECT_EQ(d.Codigo(), 3);
             EXPECT_EQ(d.Coluna(), 0);
             EXPECT_FALSE(d.Coluna_Specified());
         }},
        {"nil on a nillable enumeration", Doc("ValePedagio", mdfe, "<TipoCompra i:nil=\"1\"/>"), vale,
         [](auto& o) { EXPECT_FALSE(As<MDFe::ValePedagio>(o).TipoCompra_Specified()); }},
        {"nil on a nillable boolean", Doc("Motorista", carga, "<Ativo i:nil=\"true\"/>"), &Motorista3::kType,
         [](auto& o) {
             // A nil boolean reads as false and not specified.
             EXPECT_FALSE(As<Motorista3>(o).Ativo());
             EXPECT_FALSE(As<Motorista3>(o).Ativo_Specified());
         }},
        {"nil on a nillable string", Doc("Viagem", carga, "<DataDeadLine i:nil=\"true\"/>"), viagem,
         [](auto& o) {
             // A nil string reads as an empty string and not specified.
             EXPECT_EQ(As<Viagem>(o).DataDeadLine(), "");
             EXPECT_FALSE(As<Viagem>(o).DataDeadLine_Specified());
         }},
        {"nil on a nillable array", Doc("Viagem", carga, "<Schedules i:nil=\"true\"/>"), viagem,
         [](auto& o) {
             // A nil array reads as empty and not specified.
             EXPECT_TRUE(As<Viagem>(o).Schedules().empty());
             EXPECT_FALSE(As<Viagem>(o).Schedules_Specified());
         }},
        {"nil on a nillable object, written back as nil", Doc("Viagem", carga, "<Navio i:nil=\"true\"/>"),
         viagem,
         [](auto& o) {
             // Unlike a nil value, a nil object stays specified with a null pointer. That is what
             // makes the writer emit the nil again, as the find checks.
             EXPECT_EQ(As<Viagem>(o).Navio(), nullptr);
             EXPECT_TRUE(As<Viagem>(o).Navio_Specified());
             EXPECT_NE(soap::WriteXml(*o).find("<Navio i:nil=\"true\"/>"), std::string::npos);
         }},
        {"nil on a string item, kept nil and written back as nil",
         Doc("TipoOperacao", carga,
             "<CNPJsDaOperacao xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
             "<a:string>1</a:string><a:string i:nil=\"true\"/><a:string/></CNPJsDaOperacao>"),
         &TipoOperacao2::kType,
         [](auto& o) {
             // Three items: a value, a nil and an empty string. The nil is kept as an empty
             // optional, distinct from the empty string.
             const auto& items = As<TipoOperacao2>(o).CNPJsDaOperacao();
             ASSERT_EQ(items.size(), 3u);
             EXPECT_EQ(items[0], "1");
             EXPECT_FALSE(items[1].has_value());
             EXPECT_EQ(items[2], ""); // an empty item is no nil
             const std::string written = soap::WriteXml(*o);
             // Exactly one nil attribute in the output: searching again past the first finds none,
             // so the empty item is not written as nil.
             const auto nil = written.find("nil=\"true\"");
             ASSERT_NE(nil, std::string::npos) << written;
             EXPECT_EQ(written.find("nil=", nil + 1), std::string::npos) << written;
             // A second write of the object read back must canonicalize to the same text, so the
             // form is stable.
             auto back = soap::ReadXml(written, TipoOperacao2::kType);
             EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(*back)), soap::CanonicalXml(written));
         }},
        {"xsi:nil false is a value",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Coluna i:nil=\"false\">4</Coluna>"), divisao,
         [](auto& o) {
             // i:nil="false" with content reads as an ordinary value and is marked specified.
             EXPECT_EQ(As<DivisaoCapacidadeModeloVeicular>(o).Coluna(), 4);
             EXPECT_TRUE(As<DivisaoCapacidadeModeloVeicular>(o).Coluna_Specified());
         }},
        // Whitespace collapsed and the lexical forms of XML Schema 1.0.
        {"whitespace around an int", Doc("Viagem", carga, "<Codigo> 5 </Codigo>"), viagem,
         [](auto& o) { EXPECT_EQ(As<Viagem>(o).Codigo(), 5); }},
        {"a leading plus", Doc("Viagem", carga, "<Codigo>+5</Codigo><CodigoIntegracao>-0</CodigoIntegracao>"),
         viagem,
         [](auto& o) {
             // "+5" reads as 5 and "-0" as 0.
             EXPECT_EQ(As<Viagem>(o).Codigo(), 5);
             EXPECT_EQ(As<Viagem>(o).CodigoIntegracao(), 0);
         }},
        {"the ends of int",
         Doc("Viagem", carga,
             "<Codigo>-2147483648</Codigo><CodigoIntegracao>002147483647</CodigoIntegracao>"),
         viagem,
         [](auto& o) {
             // Both ends of the 32-bit range are accepted, and leading zeros ("002147483647") do
             // not count against it.
             EXPECT_EQ(As<Viagem>(o).Codigo(), std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(As<Viagem>(o).CodigoIntegracao(), std::numeric_limits<std::int32_t>::max());
         }},
        {"whitespace around a boolean",
         Doc("Viagem", carga, "<Atualizar>\n  true\n</Atualizar><ETAConfirmado> 0 </ETAConfirmado>"), viagem,
         [](auto& o) {
             // Whitespace around "true" is collapsed. " 0 " reads as false, yet the member is
             // still marked specified.
             EXPECT_TRUE(As<Viagem>(o).Atualizar());
             EXPECT_FALSE(As<Viagem>(o).ETAConfirmado());
             EXPECT_TRUE(As<Viagem>(o).ETAConfirmado_Specified());
         }},
        {"a pretty-printed decimal",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Capacidade>\n  +01.50\n</Capacidade>"), divisao,
         [](auto& o) {
             // "\n  +01.50\n" collapses and normalizes to "1.5": sign, leading zero and trailing
             // zero are all gone.
             ASSERT_NE(As<DivisaoCapacidadeModeloVeicular>(o).Capacidade(), nullptr);
             EXPECT_EQ(As<DivisaoCapacidadeModeloVeicular>(o).Capacidade()->DecimalString(), "1.5");
         }},
        {"whitespace around a date-time",
         Doc("MDFe", wsMdfe, "<DataAutorizacao>\t2026-12-16T10:30:00-03:00 </DataAutorizacao>"),
         &WebService_MDFe::MDFe::kType,
         [](auto& o) {
             // After the surrounding tab and space are stripped, the value keeps its -03:00 offset
             // when written back by NativeToXS.
             ASSERT_NE(As<WebService_MDFe::MDFe>(o).DataAutorizacao(), nullptr);
             EXPECT_EQ(As<WebService_MDFe::MDFe>(o).DataAutorizacao()->NativeToXS(),
                       "2026-12-16T10:30:00-03:00");
         }},
        {"INF", Doc("Cliente", dov, "<Codigo> INF</Codigo>"), cliente,
         [](auto& o) {
             // The space before INF is collapsed before parsing.
             EXPECT_EQ(As<ObjetosDeValor::Cliente>(o).Codigo(), std::numeric_limits<double>::infinity());
         }},
        {"NaN", Doc("Cliente", dov, "<Codigo>NaN</Codigo>"), cliente,
         [](auto& o) { EXPECT_TRUE(std::isnan(As<ObjetosDeValor::Cliente>(o).Codigo())); }},
        {"a double with a plus, an exponent and no fraction digits",
         Doc("Cliente", dov, "<Codigo>+1.E3</Codigo>"), cliente,
         [](auto& o) { EXPECT_EQ(As<ObjetosDeValor::Cliente>(o).Codigo(), 1000.0); }},
        {"a double below the smallest", Doc("Cliente", dov, "<Codigo>-1e-400</Codigo>"), cliente,
         [](auto& o) { EXPECT_EQ(As<ObjetosDeValor::Cliente>(o).Codigo(), 0.0); }},
        {"a double past the largest", Doc("Cliente", dov, "<Codigo>-1e400</Codigo>"), cliente,
         [](auto& o) {
             // -1e400 overflows to negative infinity instead of being refused, while -1e-400 in
             // the case before it reads as zero.
             EXPECT_EQ(As<ObjetosDeValor::Cliente>(o).Codigo(), -std::numeric_limits<double>::infinity());
         }},
        // Encoding and datasets.
        {"an ISO-8859-1 answer with accents",
         Doc("Viagem", carga, "<Descricao>A\xE7\xE3o S\xE3o Jo\xE3o \xAA</Descricao>", latin1), viagem,
         [](auto& o) { EXPECT_EQ(As<Viagem>(o).Descricao(), "Ação São João ª"); }},
        {"a dataset answer with rows after its schema", Doc("sgrAdicionarProgramacaoResult", ravex, dataset),
         &SiviraFull::sgrAdicionarProgramacaoResult::kType,
         [](auto& o) {
             // ReturnID is read normally, and the dataset keeps its inline schema as a separate
             // XML document.
             const auto& r = As<SiviraFull::sgrAdicionarProgramacaoResult>(o);
             EXPECT_EQ(r.ReturnID(), 7);
             ASSERT_NE(r.ReturnDataset(), nullptr);
             ASSERT_TRUE(r.ReturnDataset()->schema());
             // schema() holds the document; get() yields the raw xmlDoc so libxml2 can read the id
             // attribute of its root.
             xmlNode* schema = xmlDocGetRootElement(r.ReturnDataset()->schema().get());
             xmlChar* id = xmlGetProp(schema, reinterpret_cast<const xmlChar*>("id"));
             EXPECT_STREQ(reinterpret_cast<const char*>(id), "NewDataSet");
             xmlFree(id);
         }},
        // anyType values keep their kind.
        {"a variant dateTime",
         Doc("FreteRota", frete, "<tabelas i:type=\"xs:dateTime\">2026-12-16T10:30:05.25-03:00</tabelas>"),
         rota,
         [](auto& o) {
             // tabelas holds a Variant, whose kind comes from the i:type on the element.
             const Variant& v = As<Embarcador_Frete::FreteRota>(o).tabelas();
             ASSERT_EQ(v.type(), VarType::Date);
             // The fraction .25 seconds becomes 250 milliseconds. The expected fields are the
             // clock time as written, 10:30:05.250, with the offset not applied to them.
             EXPECT_EQ(v.toDateTime(), EncodeDateTime(2026, 12, 16, 10, 30, 5, 250));
         }},
        {"a variant decimal",
         Doc("FreteRota", frete, "<tabelas i:type=\"xs:decimal\"> -1234.5678 </tabelas>"), rota,
         [](auto& o) {
             // An xs:decimal becomes a Currency variant, not a double.
             const Variant& v = As<Embarcador_Frete::FreteRota>(o).tabelas();
             ASSERT_EQ(v.type(), VarType::Currency);
             // Currency keeps four decimal places in a raw integer: -1234.5678 is -12345678. This
             // matches -5.0001 being raw -50001 in the variant test below.
             EXPECT_EQ(v.toCurrency(), Currency::FromRaw(-12345678));
         }},
        {"a variant boolean 1", Doc("FreteRota", frete, "<tabelas i:type=\"xs:boolean\">1</tabelas>"), rota,
         [](auto& o) {
             // "1" is an accepted lexical form of xs:boolean and reads as true.
             const Variant& v = As<Embarcador_Frete::FreteRota>(o).tabelas();
             ASSERT_EQ(v.type(), VarType::Boolean);
             EXPECT_TRUE(v.toBool());
         }},
        // What the schemas refuse, the reader refuses too.
        {"nil on a member that is not nillable",
         Doc("ValePedagio", mdfe, "<QuantidadeEixos i:nil=\"true\"/>"),
         vale,
         {},
         "/ValePedagio/QuantidadeEixos: nil on a member that is not nillable"},
        {"xsi:nil false on a member that is not nillable",
         Doc("Viagem", carga, "<Codigo i:nil=\"false\">4</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: nil on a member that is not nillable"},
        {"a nil element with content",
         Doc("Viagem", carga, "<Navio i:nil=\"true\"><Codigo>1</Codigo></Navio>"),
         viagem,
         {},
         "/Viagem/Navio: a nil element with content"},
        {"inf",
         Doc("Cliente", dov, "<Codigo>inf</Codigo>"),
         cliente,
         {},
         "/Cliente/Codigo: not a double: \"inf\""},
        {"nan",
         Doc("Cliente", dov, "<Codigo>nan</Codigo>"),
         cliente,
         {},
         "/Cliente/Codigo: not a double: \"nan\""},
        {"infinity",
         Doc("Cliente", dov, "<Codigo>infinity</Codigo>"),
         cliente,
         {},
         "/Cliente/Codigo: not a double: \"infinity\""},
        {"a hexadecimal double",
         Doc("Cliente", dov, "<Codigo>0x1p3</Codigo>"),
         cliente,
         {},
         "/Cliente/Codigo: not a double: \"0x1p3\""},
        {"a decimal comma",
         Doc("Viagem", carga, "<Codigo>1,5</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: not an int: \"1,5\""},
        {"an int past its range",
         Doc("Viagem", carga, "<Codigo>2147483648</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: not an int: \"2147483648\""},
        {"whitespace inside a number, shown escaped",
         Doc("Viagem", carga, "<Codigo>1&#9;000</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: not an int: \"1\\t000\""},
        {"an empty int", Doc("Viagem", carga, "<Codigo/>"), viagem, {}, "/Viagem/Codigo: not an int: \"\""},
        {"a boolean yes",
         Doc("Viagem", carga, "<Atualizar>yes</Atualizar>"),
         viagem,
         {},
         "/Viagem/Atualizar: not a boolean: \"yes\""},
        {"a decimal with an exponent",
         Doc("DivisaoCapacidadeModeloVeicular", carga, "<Capacidade>1e5</Capacidade>"),
         divisao,
         {},
         "/DivisaoCapacidadeModeloVeicular/Capacidade: not an xs:decimal: \"1e5\""},
        {"a date-time with a space",
         Doc("MDFe", wsMdfe, "<DataAutorizacao>2026-12-16 10:30:00</DataAutorizacao>"),
         &WebService_MDFe::MDFe::kType,
         {},
         "/MDFe/DataAutorizacao: not an xs:dateTime: \"2026-12-16 10:30:00\""},
        {"an enumeration value with whitespace",
         Doc("ValePedagio", mdfe, "<TipoCompra> Tag</TipoCompra>"),
         vale,
         {},
         "/ValePedagio/TipoCompra: value \" Tag\" is not one of TipoCompraValePedagio"},
        {"text among the members",
         Doc("Viagem", carga, "sobra<Codigo>1</Codigo>"),
         viagem,
         {},
         "/Viagem: text \"sobra\" where only elements belong"},
        {"an element inside a value",
         Doc("Viagem", carga, "<Codigo><x/>1</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo/x: an element inside a value"},
        {"an undeclared attribute",
         Doc("Viagem", carga, "<Codigo tipo=\"x\">1</Codigo>"),
         viagem,
         {},
         "/Viagem/Codigo: unknown attribute \"tipo\""},
        {"nil on an int item",
         Doc("AgrupamentoCarga", carga,
             "<ProtocoloCargasAgrupadas xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/"
             "Arrays\"><a:int>1</a:int><a:int i:nil=\"true\"/></ProtocoloCargasAgrupadas>"),
         &AgrupamentoCarga::kType,
         {},
         "/AgrupamentoCarga/ProtocoloCargasAgrupadas/int[2]: nil on an item that is not nillable"},
        {"a variant boolean yes",
         Doc("FreteRota", frete, "<tabelas i:type=\"xs:boolean\">yes</tabelas>"),
         rota,
         {},
         "/FreteRota/tabelas: not a boolean: \"yes\""},
        {"a variant dateTime that is none",
         Doc("FreteRota", frete, "<tabelas i:type=\"xs:dateTime\">16/12/2026</tabelas>"),
         rota,
         {},
         "/FreteRota/tabelas: not an xs:dateTime: \"16/12/2026\""},
        {"dataset rows without their schema",
         Doc("sgrAdicionarProgramacaoResult", ravex,
             "<ReturnID>7</ReturnID><ReturnDataset><Table/></ReturnDataset>"),
         &SiviraFull::sgrAdicionarProgramacaoResult::kType,
         {},
         "/sgrAdicionarProgramacaoResult/ReturnDataset/Table: unknown or misplaced element"},
        {"Latin-1 bytes without a declaration",
         Doc("Viagem", carga, "<Descricao>A\xE7\xE3o</Descricao>", ""),
         viagem,
         {},
         "/: not well-formed XML"},
        {"an unknown encoding",
         Doc("Viagem", carga, "<Descricao>x</Descricao>", "<?xml version=\"1.0\" encoding=\"x-klingon\"?>\n"),
         viagem,
         {},
         "/: not well-formed XML"},
        {"a document type declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Viagem [<!ENTITY e \"1\">]>\n" +
             Doc("Viagem", carga, "<Codigo>&e;</Codigo>", ""),
         viagem,
         {},
         "/: a document type declaration is not allowed"},
    };
    // Valid by XML Schema 1.0 (whitespace "collapse" for every built-in type
    // but string), refused by the xmllint of libxml2 2.9, which does not
    // collapse around xs:int and xs:dateTime: the reader follows the standard.
    const std::set<std::string> xmllintDeviates = {"whitespace around an int",
                                                   "whitespace around a date-time"};
    // Each case's document is written to case<i>.xml, so verdict i lines up with case i.
    const FreshFolder folder("soap_documents");
    const fs::path& dir = folder.path;
    std::vector<std::string> files;
    // Files are written as raw bytes, so the Latin-1 and other non-UTF-8 cases reach xmllint
    // exactly as the reader sees them.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        files.push_back((dir / ("case" + std::to_string(i) + ".xml")).string());
        std::ofstream(files.back(), std::ios::binary) << cases[i].xml;
    }
    std::string report;
    // One batch validation for every case; the per-case judgement follows in the loop.
    const auto verdicts = Validates(dir, files, report);
    // For each case, xmllint's verdict is compared first, then the reader is run on the same text.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.what) + " (" + files[i] + ")");
        const bool valid = c.refusal.empty();
        // The listed cases skip only the xmllint comparison; the reader is still held to the
        // standard for them.
        if (!xmllintDeviates.count(c.what)) {
            EXPECT_EQ(verdicts[i], valid) << (valid ? "xmllint refuses it" : "xmllint takes it");
        }
        try {
            // The object read goes to check only for a valid case; an invalid one that reads at
            // all is a failure.
            auto o = soap::ReadXml(c.xml, *c.cls);
            if (valid)
                c.check(o);
            else
                ADD_FAILURE() << "read";
        } catch (const soap::SoapReadError& e) {
            if (valid)
                ADD_FAILURE() << e.what();
            else
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Every kind of Variant must keep its kind and value when written into FreteRota and read back.
TEST_F(Xml, VariantsKeepTheirKindThroughAWriteAndARead) {
    // Pairs by index with written below. The raw currency -50001 is -5.0001, 120000 is 12, and 1
    // << 40 is 1099511627776, which needs xs:long. The empty Variant is written as nil.
    const Variant values[] = {Variant(EncodeDateTime(1999, 1, 2, 3, 4, 5, 6)),
                              Variant(Currency::FromRaw(-50001)),
                              Variant(Currency::FromRaw(120000)),
                              Variant(true),
                              Variant(-7),
                              Variant(std::int64_t{1} << 40),
                              Variant(-0.5),
                              Variant("São"),
                              Variant()};
    // The date is written without an offset and with its milliseconds as .006. The decimal 12 is
    // written without trailing zeros.
    const char* written[] = {"<tabelas i:type=\"xs:dateTime\">1999-01-02T03:04:05.006</tabelas>",
                             "<tabelas i:type=\"xs:decimal\">-5.0001</tabelas>",
                             "<tabelas i:type=\"xs:decimal\">12</tabelas>",
                             "<tabelas i:type=\"xs:boolean\">true</tabelas>",
                             "<tabelas i:type=\"xs:int\">-7</tabelas>",
                             "<tabelas i:type=\"xs:long\">1099511627776</tabelas>",
                             "<tabelas i:type=\"xs:double\">-0.5</tabelas>",
                             "<tabelas i:type=\"xs:string\">São</tabelas>",
                             "<tabelas i:nil=\"true\"/>"};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(written[i]);
        Embarcador_Frete::FreteRota rota;
        rota.Settabelas(values[i]);
        const std::string xml = soap::WriteXml(rota);
        EXPECT_NE(xml.find(written[i]), std::string::npos) << xml;
        auto back = soap::ReadXml(xml, Embarcador_Frete::FreteRota::kType);
        const Variant& v = static_cast<const Embarcador_Frete::FreteRota&>(*back).tabelas();
        // The kind must survive the round trip, so an int does not come back as a long and a
        // decimal does not come back as a double.
        EXPECT_EQ(v.type(), values[i].type());
        // Dates are compared through toDateTime, and every other kind through Variant's own
        // equality.
        if (v.type() == VarType::Date)
            EXPECT_EQ(v.toDateTime(), values[i].toDateTime());
        else
            EXPECT_TRUE(v == values[i]);
    }
}

// make builds a fresh object for each case, so no case shares state with another.
struct WriteRefusal {
    const char* what;
    // Returns the object as TRemotable so every case can be handed to WriteXml the same way.
    std::function<std::unique_ptr<TRemotable>()> make;
    std::string message;
};

TEST_F(Xml, TheWriterRefusesWhatXmlOrTheContractCannotCarryNamingTheMember) {
    using namespace Embarcador_Carga;
    // Returns a factory that captures the description by value and builds a new Viagem each time
    // it is called.
    auto viagemWith = [](std::string descricao) {
        return [descricao] {
            auto v = std::make_unique<Viagem>();
            v->SetDescricao(descricao);
            return std::unique_ptr<TRemotable>(std::move(v));
        };
    };
    const WriteRefusal cases[] = {
        {"an enumeration ordinal past its list",
         [] {
             auto v = std::make_unique<Viagem>();
             // 99 is cast into the enumeration outside its listed values, which the writer must
             // refuse rather than write.
             v->SetDirecao(static_cast<Embarcador_Enumeradores::DirecaoViagemMultimodal>(99));
             return std::unique_ptr<TRemotable>(std::move(v));
         },
         "/Viagem/Direcao: ordinal 99 is not a value of DirecaoViagemMultimodal"},
        {"a negative ordinal",
         [] {
             auto v = std::make_unique<Viagem>();
             // A negative value outside the list, refused in the same way and reported with its
             // sign.
             v->SetDirecao(static_cast<Embarcador_Enumeradores::DirecaoViagemMultimodal>(-1));
             return std::unique_ptr<TRemotable>(std::move(v));
         },
         "/Viagem/Direcao: ordinal -1 is not a value of DirecaoViagemMultimodal"},
        {"a control character", viagemWith("a\x01z"),
         "/Viagem/Descricao: character U+0001 at byte 2 cannot be carried by XML 1.0"},
        {"DEL-free but U+FFFE", viagemWith("a\xEF\xBF\xBE"),
         "/Viagem/Descricao: character U+FFFE at byte 2 cannot be carried by XML 1.0"},
        {"Latin-1 bytes", viagemWith("S\xE3o"), "/Viagem/Descricao: invalid UTF-8 at byte 2"},
        {"a cut UTF-8 sequence", viagemWith("a\xC3"), "/Viagem/Descricao: invalid UTF-8 at byte 2"},
        {"an overlong form", viagemWith("\xC0\xBC"), "/Viagem/Descricao: invalid UTF-8 at byte 1"},
        {"an encoded surrogate", viagemWith("\xED\xA0\x80"), "/Viagem/Descricao: invalid UTF-8 at byte 1"},
        {"a control character in a nested array item",
         [] {
             // The bad character sits in the second item, so the path reads Schedule[2], counted
             // from 1.
             auto v = std::make_unique<Viagem>();
             std::vector<std::unique_ptr<Schedule2>> items;
             items.push_back(std::make_unique<Schedule2>());
             items.push_back(std::make_unique<Schedule2>());
             items.back()->SetDataPrevisaoChegadaNavio(std::string("x\x1bz"));
             v->SetSchedules(std::move(items));
             return std::unique_ptr<TRemotable>(std::move(v));
         },
         "/Viagem/Schedules/Schedule[2]/DataPrevisaoChegadaNavio: character U+001B at byte 2"},
        {"a dataset schema that is no XML Schema",
         [] {
             auto r = std::make_unique<SiviraFull::ReturnDataset>();
             const char other[] = "<schema/>";
             // AdoptXmlDocument takes the parsed document. Its root <schema/> has no XML Schema
             // namespace, so the writer refuses it. sizeof - 1 leaves out the terminating zero.
             r->Setschema(
                 soap::AdoptXmlDocument(xmlReadMemory(other, sizeof other - 1, nullptr, "UTF-8", 0)));
             return std::unique_ptr<TRemotable>(std::move(r));
         },
         "/ReturnDataset/schema: the document held is no XML Schema schema element"},
        {"a control character in a variant",
         [] {
             auto r = std::make_unique<Embarcador_Frete::FreteRota>();
             // A string variant holding U+0007, which XML 1.0 cannot carry.
             r->Settabelas(Variant("\x07"));
             return std::unique_ptr<TRemotable>(std::move(r));
         },
         "/FreteRota/tabelas: character U+0007 at byte 1"},
        // Given but null where the member is neither required nor nillable.
        {"a null decimal given",
         [] {
             // The decimal is explicitly given as null, which differs from being left unset.
             auto d = std::make_unique<DivisaoCapacidadeModeloVeicular>();
             d->SetCapacidade(nullptr);
             return std::unique_ptr<TRemotable>(std::move(d));
         },
         "/DivisaoCapacidadeModeloVeicular/Capacidade: a null where the contract allows none"},
        {"a null date-time given",
         [] {
             auto m = std::make_unique<WebService_MDFe::MDFe>();
             m->SetDataAutorizacao(nullptr);
             return std::unique_ptr<TRemotable>(std::move(m));
         },
         "/MDFe/DataAutorizacao: a null where the contract allows none"},
        {"a null dataset given",
         [] {
             auto r = std::make_unique<SiviraFull::sgrAdicionarProgramacaoResult>();
             r->SetReturnDataset(nullptr);
             return std::unique_ptr<TRemotable>(std::move(r));
         },
         "/sgrAdicionarProgramacaoResult/ReturnDataset: a null where the contract allows none"},
        {"a date variant far past the years",
         [] {
             auto r = std::make_unique<Embarcador_Frete::FreteRota>();
             // 1e300 days lies far beyond year 9999, so the writer refuses the date instead of
             // writing it.
             r->Settabelas(Variant(TDateTime(1e300)));
             return std::unique_ptr<TRemotable>(std::move(r));
         },
         "/FreteRota/tabelas: the date lies outside the years 1 to 9999"},
        {"a date variant far before the years",
         [] {
             auto r = std::make_unique<Embarcador_Frete::FreteRota>();
             r->Settabelas(Variant(TDateTime(-1e300)));
             return std::unique_ptr<TRemotable>(std::move(r));
         },
         "/FreteRota/tabelas: the date lies outside the years 1 to 9999"},
    };
    // Byte positions in the messages count from 1. In "a\x01z" the control character is byte 2; in
    // "\xC0\xBC" the overlong form starts at byte 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = c.make();
        try {
            const std::string xml = soap::WriteXml(*o);
            ADD_FAILURE() << "written: " << xml;
        } catch (const soap::SoapWriteError& e) {
            // Only SoapWriteError is caught, and its message is matched as a fragment.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Tab, line feed and carriage return are text like any other.
    Viagem v;
    // Under XML's line-end handling a literal carriage return would read back as a line feed, so
    // "\r" coming back unchanged shows the writer escapes it.
    v.SetDescricao("a\tb\nc\rd");
    auto back = soap::ReadXml(soap::WriteXml(v), Viagem::kType);
    EXPECT_EQ(static_cast<const Viagem&>(*back).Descricao(), "a\tb\nc\rd");
}

// A folder of the test's own, removed when it ends.
class OwnDir {
public:
    // Appends the process id to the name, so two processes running this binary at once never share
    // or remove each other's folder.
    explicit OwnDir(const std::string& name)
        : path_(fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Uses the error_code overload so the destructor cannot throw.
    ~OwnDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    OwnDir(const OwnDir&) = delete;
    OwnDir& operator=(const OwnDir&) = delete;
    // The folder stays the same for the object's lifetime; callers only read it.
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Each document must be refused with the given message, leave no object, stay within one second,
// and keep the marker text out of the message.
TEST_F(Xml, HostileDocumentsAreRefusedAndReturnNothing) {
    const std::string carga = kDcXml + "Dominio.ObjetosDeValor.Embarcador.Carga";
    const std::string wsMdfe = kDcXml + "Dominio.ObjetosDeValor.WebService.MDFe";
    const OwnDir dir("soap_hostile");
    // The marker includes the process id and is written both to a file and into an external DTD.
    // Its absence from every message shows that neither file was read into the output.
    const std::string secret = "segredo-que-nao-sai-" + std::to_string(::getpid());
    const fs::path secretFile = dir.path() / "segredo.txt";
    std::ofstream(secretFile) << secret;
    const fs::path dtd = dir.path() / "externo.dtd";
    // The external DTD defines entity x as the marker, so a reader that loaded it would place the
    // marker into Descricao.
    std::ofstream(dtd) << "<!ENTITY x \"" << secret << "\">";
    const std::string url = "file://" + secretFile.string();
    const std::string dtdUrl = "file://" + dtd.string();
    const std::string viagem = "<Viagem xmlns=\"" + carga + "\">";

    // a0 is "lol", and each later entity holds ten references to the one before it, so a11 would
    // expand to 3 times 10^11 bytes.
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE Viagem [\n<!ENTITY a0 \"lol\">\n";
    for (int i = 1; i < 12; ++i)
        bomb += "<!ENTITY a" + std::to_string(i) + " \"" + [&] {
            std::string refs;
            for (int k = 0; k < 10; ++k)
                refs += "&a" + std::to_string(i - 1) + ";";
            return refs;
        }() + "\">\n";
    bomb += "]>\n" + viagem + "<Descricao>&a11;</Descricao></Viagem>";

    std::string deep = viagem;
    // 300 nested Navio elements, past the 256-level bound named in the messages.
    for (int i = 0; i < 300; ++i)
        deep += "<Navio>";
    for (int i = 0; i < 300; ++i)
        deep += "</Navio>";
    deep += "</Viagem>";

    // Small items up to just past the cap.
    std::string big = viagem + "<Schedules>";
    // Eleven-byte items are added until the size passes the cap. With the 21-byte closing tags,
    // the result is at most cap + 32 bytes, which the assertion holds under cap + 64, so the
    // document is only just over the cap.
    while (big.size() <= soap::kMaxDocumentBytes)
        big += "<Schedule/>";
    big += "</Schedules></Viagem>";
    ASSERT_LT(big.size(), soap::kMaxDocumentBytes + 64);

    // A warning first (libxml2 reads no XML 1.1), then a fault.
    const std::string v11 = "<?xml version=\"1.1\"?>\n";
    const std::string rest = "<Navio><Codigo>1</Codigo></Navio><NumeroViagem>7</NumeroViagem></Viagem>";
    std::string attributes = "<Viagem xmlns=\"" + carga + "\"";
    // 80000 empty attributes on one tag, far over the 256 allowed.
    for (int i = 0; i < 80000; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    attributes += "/>";
    // The same in UTF-16: the count reads the document's own characters.
    std::string utf16 = "\xFF\xFE";
    for (char c : attributes) {
        utf16 += c;
        utf16 += '\0';
    }
    std::string amp, pieces;
    // Each piece is 999 letters and an &amp; reference, 1004 bytes raw and 1000 characters once
    // decoded. The text passes 10000000 characters only when the pieces are joined.
    while (amp.size() < 11000000)
        amp += std::string(999, 'a') + "&amp;";
    while (pieces.size() < 11000000)
        pieces += std::string(999, 'a') + "<![CDATA[" + std::string(999, 'b') + "]]>";
    std::string nodes = viagem + "<Schedules>";
    // kMaxNodes empty elements, placed inside Schedules and Viagem, which adds nodes beyond them.
    for (std::size_t i = 0; i < soap::kMaxNodes; ++i)
        nodes += "<a/>";
    nodes += "</Schedules></Viagem>";
    // Declarations on two levels, each within the bound of one element.
    std::string scoped = "<Viagem xmlns=\"" + carga + "\"";
    // 200 declarations on the root and 100 on Navio: neither element alone has more than 256, but
    // 300 are in scope at Navio.
    for (int i = 0; i < 200; ++i)
        scoped += " xmlns:p" + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\"";
    scoped += "><Navio";
    for (int i = 200; i < 300; ++i)
        scoped += " xmlns:p" + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\"";
    scoped += "/></Viagem>";

    struct Case {
        const char* what;
        std::string xml;
        const soap::TypeInfo* cls;
        std::string message;
    };
    const Case cases[] = {
        {"an XML 1.1 declaration before an 11 MB text",
         v11 + viagem + "<Descricao>" + amp + "</Descricao>" + rest, &Embarcador_Carga::Viagem::kType,
         "/: a text longer than 10000000 bytes"},
        {"an 11 MB text of text and CDATA pieces", viagem + "<Descricao>" + pieces + "</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a text longer than 10000000 bytes"},
        {"80,000 attributes on one tag", attributes, &Embarcador_Carga::Viagem::kType,
         "/: an element with more than 256 attributes"},
        {"80,000 attributes on one tag in UTF-16", utf16, &Embarcador_Carga::Viagem::kType,
         "/: an element with more than 256 attributes"},
        {"one node past the bound", nodes, &Embarcador_Carga::Viagem::kType,
         "/: the document holds more than 500000 nodes"},
        {"300 namespace declarations in scope", scoped, &Embarcador_Carga::Viagem::kType,
         "/: more than 256 namespace declarations in scope"},
        {"a warning before the depth limit", v11 + deep, &Embarcador_Carga::Viagem::kType,
         "/: the document nests deeper than 256 levels"},
        {"a warning before a long name", v11 + viagem + "<" + std::string(51000, 'n') + "/></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a name longer than 50000 bytes"},
        {"a SYSTEM external subset",
         "<!DOCTYPE Viagem SYSTEM \"" + dtdUrl + "\">" + viagem + "<Descricao>&x;</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a document type declaration is not allowed"},
        {"an external general entity",
         "<!DOCTYPE Viagem [<!ENTITY x SYSTEM \"" + url + "\">]>" + viagem +
             "<Descricao>&x;</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a document type declaration is not allowed"},
        {"an external parameter entity",
         "<!DOCTYPE Viagem [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]>" + viagem +
             "<Descricao>&x;</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: not well-formed XML"},
        {"a nested entity bomb", bomb, &Embarcador_Carga::Viagem::kType, "/: not well-formed XML"},
        {"300 levels of nesting", deep, &Embarcador_Carga::Viagem::kType, "deeper than 256 levels"},
        {"an 11 MB text", viagem + "<Descricao>" + std::string(11000000, 'a') + "</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a text longer than 10000000 bytes"},
        {"an 11 MB text in pieces", viagem + "<Descricao>" + amp + "</Descricao></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a text longer than 10000000 bytes"},
        {"a 51,000-byte name", viagem + "<" + std::string(51000, 'n') + "/></Viagem>",
         &Embarcador_Carga::Viagem::kType, "/: a name longer than 50000 bytes"},
        {"a document just over the cap", big, &Embarcador_Carga::Viagem::kType,
         "/: the document is larger than 67108864 bytes"},
        {"an 11-digit year",
         "<MDFe xmlns=\"" + wsMdfe +
             "\"><DataAutorizacao>99999999999-01-01T00:00:00</DataAutorizacao></MDFe>",
         &WebService_MDFe::MDFe::kType, "/MDFe/DataAutorizacao: not an xs:dateTime"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Timed from before the read, so the one-second bound also covers how long the reader
        // takes to refuse.
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TRemotable> o;
        try {
            o = soap::ReadXml(c.xml, *c.cls);
            ADD_FAILURE() << "read";
        } catch (const soap::SoapReadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // The marker must never appear in a message, whichever file it came from.
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
        // The assignment never happens when ReadXml throws, so o stays null; a successful read
        // leaves an object here and fails this check too.
        EXPECT_EQ(o, nullptr);
        // Refusal must come fast, whatever size the document would have once processed in full.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

// A one followed by 400 zeros is past the largest double and is refused. 0. followed by 400 zeros
// and a 1 lies below the smallest double and reads as 0.0.
TEST_F(Xml, DecimalVariantsPastTheDoubleRangeAreRefusedAndBelowItReadAsZero) {
    const std::string frete = kDcXml + "Dominio.ObjetosDeValor.Embarcador.Frete";
    const std::string huge = "1" + std::string(400, '0');
    try {
        soap::ReadXml(Doc("FreteRota", frete, "<tabelas i:type=\"xs:decimal\">" + huge + "</tabelas>"),
                      Embarcador_Frete::FreteRota::kType);
        ADD_FAILURE() << "read";
    } catch (const soap::SoapReadError& e) {
        // Matched as a fragment of the message.
        EXPECT_NE(std::string(e.what()).find("/FreteRota/tabelas: a decimal past the range of a double"),
                  std::string::npos)
            << e.what();
    }
    for (const std::string& tiny :
         {"0." + std::string(400, '0') + "1", "-0." + std::string(400, '0') + "1"}) {
        // The trace shows "0.0" or "-0.", telling the two signs apart.
        SCOPED_TRACE(tiny.substr(0, 3));
        auto o =
            soap::ReadXml(Doc("FreteRota", frete, "<tabelas i:type=\"xs:decimal\">" + tiny + "</tabelas>"),
                          Embarcador_Frete::FreteRota::kType);
        const Variant& v = static_cast<const Embarcador_Frete::FreteRota&>(*o).tabelas();
        // A decimal this small comes back as a Double variant, not as Currency.
        ASSERT_EQ(v.type(), VarType::Double);
        // -0.0 compares equal to 0.0, so both signs pass this check.
        EXPECT_EQ(v.toDouble(), 0.0);
    }
}

// The contract schemas by target namespace.
std::map<std::string, fs::path> ContractSchemas() {
    // Maps each namespace to its file. emplace keeps the first path seen for a repeated namespace,
    // and the 17-byte offset works as in SchemaSet.
    std::map<std::string, fs::path> out;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings")) {
        if (entry.path().extension() != ".xsd" || entry.path().string().find("/tests/") != std::string::npos)
            continue;
        const std::string text = ReadFile(entry.path());
        const auto at = text.find("targetNamespace=\"") + 17;
        out.emplace(text.substr(at, text.find('"', at) - at), entry.path());
    }
    return out;
}

// A WSDL's schema as a schema document of its own: the definitions'
// namespace declarations, its imports pointing at the contract files, the
// contract schema of its own namespace included. What xmllint says of it
// when it does not compile; empty when it does.
std::string WsdlSchemaErrors(const fs::path& wsdl, const fs::path& dir, const std::string& stem) {
    const auto contracts = ContractSchemas();
    // XML_PARSE_NONET as before. An unreadable WSDL returns a message rather than an empty string,
    // so the calling test fails.
    xmlDoc* source = xmlReadFile(wsdl.c_str(), nullptr, XML_PARSE_NONET);
    if (!source) return "not well-formed: " + wsdl.string();
    const auto X = [](const char* s) { return reinterpret_cast<const xmlChar*>(s); };
    // Compares the local name only, so any prefix used for the WSDL or XML Schema namespace
    // matches.
    const auto Is = [&](xmlNode* n, const char* local) {
        return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(local));
    };
    xmlNode* definitions = xmlDocGetRootElement(source);
    xmlNode* schema = nullptr;
    // Takes the first schema under the first types element that has one; both loops stop as soon
    // as schema is set.
    for (xmlNode* t = definitions->children; t && !schema; t = t->next)
        if (Is(t, "types"))
            for (xmlNode* c = t->children; c && !schema; c = c->next)
                if (Is(c, "schema")) schema = c;
    if (!schema) {
        xmlFreeDoc(source);
        return "no schema in " + wsdl.string();
    }
    // Copies the schema element deeply into a new document and makes it the root.
    xmlDoc* out = xmlNewDoc(X("1.0"));
    xmlNode* root = xmlDocCopyNode(schema, out, 1);
    xmlDocSetRootElement(out, root);
    // Adds each namespace declared on definitions whose prefix the schema does not declare itself,
    // so prefixed names such as tns:X in attribute values still resolve once the schema stands
    // alone.
    for (xmlNs* ns = definitions->nsDef; ns; ns = ns->next) {
        bool declared = false;
        for (xmlNs* own = root->nsDef; own; own = own->next)
            declared |= xmlStrEqual(own->prefix, ns->prefix) != 0;
        if (!declared) xmlNewNs(root, ns->href, ns->prefix);
    }
    // Fixes the namespace references of the copied elements and attributes so they point at
    // declarations within the new document.
    xmlReconciliateNs(out, root);
    xmlChar* tnsText = xmlGetProp(root, X("targetNamespace"));
    const std::string tns = tnsText ? reinterpret_cast<const char*>(tnsText) : "";
    xmlFree(tnsText);
    std::set<std::string> imported;
    // Redirects each existing import to the contract file of its namespace. Imports of namespaces
    // with no contract file keep their original location.
    for (xmlNode* c = root->children; c; c = c->next) {
        if (!Is(c, "import")) continue;
        xmlChar* ns = xmlGetProp(c, X("namespace"));
        const std::string uri = ns ? reinterpret_cast<const char*>(ns) : "";
        xmlFree(ns);
        imported.insert(uri);
        if (auto it = contracts.find(uri); it != contracts.end())
            xmlSetProp(c, X("schemaLocation"), X(it->second.c_str()));
    }
    // Every other contract namespace the wrappers may name, and the own one.
    xmlNode* first = root->children;
    auto prepend = [&](const char* what, const std::string& uri, const fs::path& file) {
        xmlNode* n = xmlNewDocNode(out, root->ns, X(what), nullptr);
        // Only import gets a namespace attribute; the first two letters tell it apart from
        // include.
        if (*what == 'i' && what[1] == 'm') xmlSetProp(n, X("namespace"), X(uri.c_str()));
        xmlSetProp(n, X("schemaLocation"), X(file.c_str()));
        if (first)
            xmlAddPrevSibling(first, n);
        else
            xmlAddChild(root, n);
    };
    for (const auto& [uri, file] : contracts) {
        // The own namespace is included rather than imported, since XML Schema does not let a
        // schema import its own target namespace.
        if (uri == tns)
            prepend("include", uri, file);
        else if (!imported.count(uri))
            prepend("import", uri, file);
    }
    const fs::path file = dir / (stem + ".xsd");
    // Saved as indented UTF-8, so the report xmllint writes against it is easier to read.
    xmlSaveFormatFileEnc(file.c_str(), out, "UTF-8", 1);
    xmlFreeDoc(out);
    xmlFreeDoc(source);
    // xmllint compiles the schema only when it is given an instance to check. The verdict on this
    // empty instance is ignored; only compile or parse errors count.
    const fs::path instance = dir / "nada.xml";
    std::ofstream(instance) << "<nada/>\n";
    const fs::path report = dir / (stem + ".txt");
    const std::string cmd = "xmllint --noout --nonet --schema " + file.string() + " " + instance.string() +
                            " > " + report.string() + " 2>&1";
    [[maybe_unused]] const int status = std::system(cmd.c_str());
    const std::string text = ReadFile(report);
    // No compile or parse error means an empty string; otherwise the first 3000 characters of the
    // report are returned.
    if (text.find("failed to compile") == std::string::npos && text.find("parser error") == std::string::npos)
        return {};
    return text.substr(0, 3000);
}

TEST_F(Xml, EveryWsdlsOwnSchemaCompilesWithTheContracts) {
    const OwnDir dir("soap_wsdl_schemas");
    // Counted so that the number of WSDLs found is checked after the loop.
    int wsdls = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings")) {
        if (entry.path().extension() != ".wsdl" || entry.path().string().find("/tests/") != std::string::npos)
            continue;
        ++wsdls;
        SCOPED_TRACE(entry.path().string());
        // The WSDL's file stem names the generated .xsd and report files, so each WSDL's output
        // stays apart in the one folder.
        EXPECT_EQ(WsdlSchemaErrors(entry.path(), dir.path(), entry.path().stem().string()), "");
    }
    // Exactly 12 WSDLs must be found, so adding or losing one fails here until the count is
    // updated.
    EXPECT_EQ(wsdls, 12);
    // A wrapper the schema language refuses is caught.
    const fs::path broken = dir.path() / "Quebrado.wsdl";
    // nillable="yes" is not a valid xs:boolean, so this schema must fail to compile. This shows
    // the helper reports errors instead of always returning empty.
    std::ofstream(broken)
        << "<?xml version=\"1.0\"?>\n"
           "<wsdl:definitions targetNamespace=\"urn:q\" xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\""
           " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:q\">\n"
           "  <wsdl:types><xs:schema targetNamespace=\"urn:q\" elementFormDefault=\"qualified\">\n"
           "    <xs:element name=\"Op\"><xs:complexType><xs:sequence>\n"
           "      <xs:element minOccurs=\"0\" name=\"p\" nillable=\"yes\" type=\"xs:string\"/>\n"
           "    </xs:sequence></xs:complexType></xs:element>\n"
           "  </xs:schema></wsdl:types>\n</wsdl:definitions>\n";
    EXPECT_NE(WsdlSchemaErrors(broken, dir.path(), "Quebrado"), "");
}

// A root read while a TDataContext exists is not counted in it, and it stays usable after the
// context is destroyed.
TEST_F(Xml, TheRootReadInADataContextOutlivesIt) {
    using namespace Embarcador_Carga;
    Viagem viagem;
    viagem.SetCodigo(3);
    std::vector<std::unique_ptr<Schedule2>> items;
    items.push_back(std::make_unique<Schedule2>());
    items.push_back(std::make_unique<Schedule2>());
    viagem.SetSchedules(std::move(items));
    // A child object and two array items, so the comparison after the context ends covers nested
    // objects too.
    viagem.SetNavio(std::make_unique<Navio2>());
    const std::string xml = soap::WriteXml(viagem);
    std::unique_ptr<TRemotable> back;
    {
        soap::TDataContext context;
        back = soap::ReadXml(xml, Viagem::kType);
        // Zero right after the read: nothing from this read is held by the context.
        EXPECT_EQ(context.Count(), 0u);
    }
    // The comparison runs after the context is gone, against the original object.
    EXPECT_EQ(testing::Difference(viagem, *back, "/Viagem"), "");
}

TEST_F(Xml, CanonicalXmlThrowsWhereItCannotCanonicalize) {
    // A relative namespace URI, an unclosed element and an empty text all throw SoapReadError
    // rather than return a text.
    EXPECT_THROW(soap::CanonicalXml("<a xmlns=\"relative\"/>"), soap::SoapReadError);
    EXPECT_THROW(soap::CanonicalXml("<a>"), soap::SoapReadError);
    EXPECT_THROW(soap::CanonicalXml(""), soap::SoapReadError);
    // Canonical form collapses the extra space, writes the attribute with double quotes and
    // expands the empty element into a start tag and an end tag.
    EXPECT_EQ(soap::CanonicalXml("<a  b='1'/>"), "<a b=\"1\"></a>");
}

} // namespace
} // namespace zanto::webservice
