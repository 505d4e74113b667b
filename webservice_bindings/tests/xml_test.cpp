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
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_Carga.h"
#include "webservice_bindings/generated/PamCard.h"
#include "webservice_bindings/generated/SiviraFull.h"
#include "webservice_bindings/generated/bindings.h"
#include "webservice_bindings/tests/fill.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace zanto::webservice {
namespace {

namespace fs = std::filesystem;
using soap::TRemotable;
using soap::ValueKind;
using testing::Fill;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Xml : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Numbers must not follow the locale.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
        InitializeBindings();
    }
    static void TearDownTestSuite() {
        FinalizeBindings();
        soap::InvRegistry().Clear();
        soap::RemClassRegistry().Clear();
        std::setlocale(LC_ALL, "C");
    }
    static std::string Golden(const char* name) {
        return soap::CanonicalXml(
            ReadFile(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings/tests/golden" / name));
    }
};

TEST_F(Xml, WrittenCasesMatchTheirGoldenDocuments) {
    Embarcador_Carga::Viagem viagem;
    viagem.SetCodigo(0);
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(viagem)), Golden("Viagem_Codigo0.xml"));

    WebService_Carga::Booking booking;
    EXPECT_EQ(soap::CanonicalXml(soap::WriteXml(booking)), Golden("Booking_new.xml"));

    PamCard::requestTO request;
    request.Setcontext("viagem");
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

TEST_F(Xml, EveryRegisteredClassValidatesAgainstTheSchemasAndReadsBackUnchanged) {
    const fs::path dir = fs::path(::testing::TempDir()) / "soap_instances";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::set<const soap::TypeInfo*> seen;
    std::vector<std::string> files;
    // One empty and one full instance per registered class.
    for (const soap::TypeInfo* info : [] {
             std::vector<const soap::TypeInfo*> v;
             for (const auto& e : soap::RemClassRegistry().All())
                 if (e.info->kind == soap::TypeKind::Class) v.push_back(e.info);
             return v;
         }()) {
        if (!seen.insert(info).second) continue;
        for (int full = 0; full < 2; ++full) {
            SCOPED_TRACE(std::string(info->name) + (full ? " full" : " empty"));
            std::unique_ptr<TRemotable> o(info->create());
            if (full) Fill(*o, 2);
            const std::string xml = soap::WriteXml(*o);
            const std::string file = (dir / (std::string(info->unitName) + "_" + std::string(info->name) +
                                             (full ? "_full.xml" : "_empty.xml")))
                                         .string();
            std::ofstream(file, std::ios::binary) << xml;
            files.push_back(file);
            std::unique_ptr<TRemotable> back;
            try {
                back = soap::ReadXml(xml, *info);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << "\n" << xml;
                continue;
            }
            EXPECT_EQ(soap::WriteXml(*back), xml);
        }
    }
    ASSERT_GT(files.size(), 100u);
    // One schema that imports every contract schema; one xmllint run.
    std::ofstream all(dir / "all.xsd");
    all << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n";
    std::set<std::string> uris;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZANTO_SOURCE_DIR) / "webservice_bindings")) {
        if (entry.path().extension() != ".xsd" || entry.path().string().find("/tests/") != std::string::npos)
            continue;
        const std::string text = ReadFile(entry.path());
        const auto at = text.find("targetNamespace=\"") + 17;
        const std::string uri = text.substr(at, text.find('"', at) - at);
        if (uris.insert(uri).second)
            all << "  <xs:import namespace=\"" << uri << "\" schemaLocation=\"" << entry.path().string()
                << "\"/>\n";
    }
    all << "</xs:schema>\n";
    all.close();
    std::string cmd = "xmllint --noout --nonet --schema " + (dir / "all.xsd").string();
    for (const auto& f : files)
        cmd += " " + f;
    cmd += " > " + (dir / "xmllint.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::string report = ReadFile(dir / "xmllint.txt");
    if (report.size() > 4000) report = report.substr(0, 4000);
    EXPECT_EQ(status, 0) << report;
}

// The element names directly under the root, in document order.
std::vector<std::string> TopElements(const std::string& xml) {
    std::vector<std::string> out;
    int depth = 0;
    for (std::size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
        if (xml[at + 1] == '?' || xml[at + 1] == '!') continue;
        const bool closing = xml[at + 1] == '/';
        const auto end = xml.find('>', at);
        const bool empty = xml[end - 1] == '/';
        if (closing) {
            --depth;
            continue;
        }
        if (depth == 1) out.push_back(xml.substr(at + 1, xml.find_first_of(" />", at + 1) - at - 1));
        if (!empty) ++depth;
    }
    return out;
}

TEST_F(Xml, BaseMembersComeFirst) {
    using namespace ApisulLog_Integracao_Modelo_Retorno;
    RetornoInsereSMP r;
    testing::Fill(r, 1);
    EXPECT_EQ(TopElements(soap::WriteXml(r)),
              (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso",
                                        "AnoSMP", "IdSMP", "NumeroSMP"}));
    ApisulLog_Integracao_Modelo::SMPPontoReprogramacaoModeloIntegracao ponto;
    testing::Fill(ponto, 0);
    const auto names = TopElements(soap::WriteXml(ponto));
    std::vector<std::string> own;
    for (const auto& m : ApisulLog_Integracao_Modelo::SMPPontoReprogramacaoModeloIntegracao2::kType.members)
        own.emplace_back(m.xmlName);
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(own.size()), names.end()), own);
    EXPECT_EQ(names.front(),
              ApisulLog_Integracao_Modelo::SMPPontoModeloIntegracao2::kType.members.front().xmlName);
}

TEST_F(Xml, NumbersTravelInTheCFormAndDoublesReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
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
        EXPECT_NE(xml.find(std::string("<Codigo>") + c.text + "</Codigo>"), std::string::npos) << xml;
        auto back = soap::ReadXml(xml, ObjetosDeValor::Cliente2::kType);
        EXPECT_EQ(static_cast<ObjetosDeValor::Cliente2&>(*back).Codigo(), c.value);
    }
    ObjetosDeValor::Cliente2 nan;
    nan.SetCodigo(std::numeric_limits<double>::quiet_NaN());
    const std::string xml = soap::WriteXml(nan);
    EXPECT_NE(xml.find("<Codigo>NaN</Codigo>"), std::string::npos);
    EXPECT_TRUE(std::isnan(
        static_cast<ObjetosDeValor::Cliente2&>(*soap::ReadXml(xml, ObjetosDeValor::Cliente2::kType))
            .Codigo()));
}

TEST_F(Xml, TheReaderRefusesNamingTheElementAndItsPath) {
    const std::string carga =
        "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            soap::ReadXml(c.xml, *c.cls);
            ADD_FAILURE() << "read";
        } catch (const soap::SoapReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace zanto::webservice
