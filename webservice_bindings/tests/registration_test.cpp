// What the units leave in the registries: totals per unit, names, actions,
// parameter entries and the lookups' case rules, as the services define them.
#include "platform/soap/registry.h"
#include "webservice_bindings/generated/ApisulLog_Integracao_Modelo.h"
#include "webservice_bindings/generated/ApisulLog_Integracao_Modelo_Retorno.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Carga.h"
#include "webservice_bindings/generated/ICTe.h"
#include "webservice_bindings/generated/ICargas.h"
#include "webservice_bindings/generated/IMDFe.h"
#include "webservice_bindings/generated/INFe.h"
#include "webservice_bindings/generated/ISMP.h"
#include "webservice_bindings/generated/InvoiceCareServices1.h"
#include "webservice_bindings/generated/SiviraFull.h"
#include "webservice_bindings/generated/U_RoterizacaoVisilogWS.h"
#include "webservice_bindings/generated/WSIntegracaoRavex.h"
#include "webservice_bindings/generated/WSIntegracaoSafeTrace.h"
#include "webservice_bindings/generated/WS_CEP.h"
#include "webservice_bindings/generated/WS_MDE.h"
#include "webservice_bindings/generated/WS_PamCard.h"
#include "webservice_bindings/generated/bindings.h"
#include "webservice_bindings/generated/enumerations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace zanto::webservice {
namespace {

using soap::InvRegistry;
using soap::RemClassRegistry;
using soap::TypeKind;

// Namespace prefix of the data-contract types; each namespace below appends the dotted type path
// to it.
const std::string kDc = "http://schemas.datacontract.org/2004/07/";
// Prefix that several interfaces use for their namespace and SOAP actions.
const std::string kTempuri = "http://tempuri.org/";

// Finalizes the bindings and then clears both registries, so nothing is left. The reinitialization
// test relies on this giving an empty dump.
void ClearAll() {
    FinalizeBindings();
    InvRegistry().Clear();
    RemClassRegistry().Clear();
}

// One counter per kind of dump line that Count classifies.
struct Totals {
    int classes = 0, arrays = 0, enums = 0, others = 0, itemNames = 0, operations = 0;
};

// The registries' contents counted from the dump, so the test reads what a
// host would see.
Totals Count() {
    // Reads the dump line by line. Lines starting with "type " are sorted by the kind word before
    // " unit=", and any other kind counts as others. Indented "  prop " lines count as item names
    // and "  method " lines as operations; every other line is ignored. For example, "type X array
    // unit=…" adds one to arrays.
    Totals t;
    std::istringstream in(soap::DumpRegistries());
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 checks for a prefix only.
        if (line.rfind("type ", 0) == 0) {
            if (line.find(" class unit=") != std::string::npos)
                ++t.classes;
            else if (line.find(" array unit=") != std::string::npos)
                ++t.arrays;
            else if (line.find(" enumeration unit=") != std::string::npos)
                ++t.enums;
            else
                ++t.others;
        } else if (line.rfind("  prop ", 0) == 0) {
            ++t.itemNames;
        } else if (line.rfind("  method ", 0) == 0) {
            ++t.operations;
        }
    }
    return t;
}

// Clears before and after each test, so a test sees only what it registers and leaves nothing for
// the next.
class Registration : public ::testing::Test {
protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }
};

// Fields follow the order of each row below: classes, arrays, enums, item names, operations, then
// others.
struct UnitCase {
    const char* unit;
    void (*init)();
    int classes, arrays, enums, itemNames, operations, others;
};

// The totals the services' contracts give per unit; the load unit's class and
// item-name totals are what its tables add up to.
TEST_F(Registration, EachUnitRegistersItsStatedTotals) {
    // Each unit is initialized alone, after a clear, so the totals are per unit and not
    // cumulative. The last two units produce no counted line of any kind.
    const UnitCase cases[] = {
        {"WSNFe", WSNFe::Initialization, 174, 30, 50, 32, 34, 0},
        {"WSCTe", WSCTe::Initialization, 238, 49, 62, 53, 42, 0},
        {"WSMDFe", WSMDFe::Initialization, 94, 17, 32, 21, 11, 0},
        {"WSCargas", WSCargas::Initialization, 468, 88, 91, 117, 101, 0},
        {"ApisulLog", ApisulLog::Initialization, 88, 19, 0, 29, 12, 0},
        {"WSIntegracaoRavex", WSIntegracaoRavex::Initialization, 35, 16, 0, 6, 0, 0},
        {"WS_PamCard", WS_PamCard::Initialization, 2, 1, 0, 1, 1, 0},
        {"WS_CEP", WS_CEP::Initialization, 1, 1, 0, 0, 0, 0},
        {"WS_MDE", WS_MDE::Initialization, 1, 1, 0, 0, 0, 0},
        // Two string types: the results travel as text.
        {"InvoiceCareServices1", InvoiceCareServices1::Initialization, 0, 0, 0, 0, 0, 2},
        {"WSIntegracaoSafeTrace", WSIntegracaoSafeTrace::Initialization, 0, 0, 0, 0, 0, 0},
        {"U_RoterizacaoVisilogWS", U_RoterizacaoVisilogWS::Initialization, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // Without this, each case would also see the previous unit's registrations.
        ClearAll();
        c.init();
        const Totals t = Count();
        EXPECT_EQ(t.classes, c.classes);
        EXPECT_EQ(t.arrays, c.arrays);
        EXPECT_EQ(t.enums, c.enums);
        EXPECT_EQ(t.itemNames, c.itemNames);
        EXPECT_EQ(t.operations, c.operations);
        EXPECT_EQ(t.others, c.others);
    }
}

// ext is empty when the registered name equals the XML name.
struct NameCase {
    const soap::TypeInfo* info;
    std::string uri, name, ext;
};

// A numbered class such as Motorista6 is registered under its own name, with the XML name kept in
// extName. The unnumbered Viagem has an empty extName. Bindings are initialized here, because the
// fixture starts empty.
TEST_F(Registration, NumberedAndRenamedClassesKeepTheirXmlName) {
    InitializeBindings();
    const NameCase cases[] = {
        {&Embarcador_Carga::Motorista6::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista6",
         "Motorista"},
        {&Embarcador_Carga::Motorista3::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista3",
         "Motorista"},
        {&Embarcador_Carga::BlocoCarregamento4::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga",
         "BlocoCarregamento4", "BlocoCarregamento"},
        {&Embarcador_Carga::BlocoCarregamento2::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga",
         "BlocoCarregamento2", "BlocoCarregamento"},
        {&Embarcador_Carga::Viagem2::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem2",
         "Viagem"},
        {&Embarcador_Carga::Viagem::kType, kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem", ""},
        {&Dominio_Enumeradores::UnidadeMedida2_Type, kDc + "Dominio.Enumeradores", "UnidadeMedida2",
         "UnidadeMedida"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.info->name));
        // ASSERT ends this case only if the type was never registered.
        auto e = RemClassRegistry().ByType(*c.info);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->uri, c.uri);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->extName, c.ext);
    }
    // Both classes of Viagem answer one namespace and XML name.
    auto both = RemClassRegistry().ByXmlName(kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem");
    // Viagem and Viagem2 both answer this namespace and XML name.
    ASSERT_EQ(both.size(), 2u);
    // The delivery service binds some XML names twice.
    for (const char* xml :
         {"ReturnDataset", "ArrayOfAnomalia", "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"}) {
        SCOPED_TRACE(xml);
        // For each of these names, two entries with different type descriptions are expected.
        const auto twice = RemClassRegistry().ByXmlName("http://ravex.invalid/sivirafull/Service.asmx", xml);
        ASSERT_EQ(twice.size(), 2u);
        EXPECT_NE(twice[0].info, twice[1].info);
    }
    // An array's registered name follows its unit's own numbering: the
    // manifest unit has one ArrayOfMotorista and one ArrayOfVeiculo, so no
    // number; the invoice and transport-document units register the load
    // unit's shared types exactly as it does, classes and arrays alike.
    struct ArrayNames {
        std::string uri, xml;
        // One entry per class and name: the load unit's, then the manifest unit's.
        std::vector<std::string> names;
    };
    // The expected names are listed in the order ByXmlName returns them.
    const ArrayNames arrays[] = {
        {kDc + "Dominio.ObjetosDeValor.Embarcador.Carga",
         "ArrayOfMotorista",
         {"ArrayOfMotorista2", "ArrayOfMotorista"}},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.Frota",
         "ArrayOfVeiculo",
         {"ArrayOfVeiculo2", "ArrayOfVeiculo"}},
        {kDc + "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", {"ArrayOfProtocolos2"}},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", {"ArrayOfNotaFiscal2"}},
        {kDc + "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfNotaFiscal", {"ArrayOfNotaFiscal3"}},
    };
    for (const auto& a : arrays) {
        SCOPED_TRACE(a.uri + " " + a.xml);
        std::vector<std::string> got;
        for (const auto& e : RemClassRegistry().ByXmlName(a.uri, a.xml)) {
            got.push_back(e.name);
            // An entry whose name is the XML name has an empty extName; any other entry carries
            // the XML name.
            EXPECT_EQ(e.extName, e.name == a.xml ? "" : a.xml);
        }
        EXPECT_EQ(got, a.names);
    }
    // The manifest unit's classes of the same types, numbered alike.
    std::vector<std::string> motoristas;
    // Only the last two entries are checked: Motorista2, then Motorista.
    for (const auto& e :
         RemClassRegistry().ByXmlName(kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"))
        motoristas.push_back(e.name);
    EXPECT_EQ(motoristas.back(), "Motorista");
    EXPECT_EQ(motoristas[motoristas.size() - 2], "Motorista2");

    // The manifest unit numbers the two Empresa types its own way.
    const auto empresas = RemClassRegistry().ByXmlName(kDc + "Dominio.ObjetosDeValor", "Empresa");
    std::vector<std::string> names;
    for (const auto& e : empresas)
        names.push_back(e.name);
    // The four Empresa classes in lookup order, which differs from their numbering.
    EXPECT_EQ(names, (std::vector<std::string>{"Empresa4", "Empresa2", "Empresa3", "Empresa"}));
}

// An interface, an operation name and the SOAP action it is expected to produce.
struct ActionCase {
    const soap::TypeInfo* intf;
    const char* operation;
    std::string action;
};

// The action pattern depends on the interface. Cases include the kTempuri prefix plus
// "interface/operation", the prefix plus the operation alone, "urn:…#operation", the service
// address plus "/operation", and an empty action, as in the SafeTrace and HttpGet cases.
TEST_F(Registration, SOAPActionsFollowEachInterfacesPattern) {
    InitializeBindings();
    const ActionCase cases[] = {
        {&WSCargas::ICargas::kType, "GerarEncaixeRetira", kTempuri + "ICargas/GerarEncaixeRetira"},
        {&WSCargas::ICargas::kType, "AtualizarPrevisaoEntrega",
         kTempuri + "ICargas/AtualizarPrevisaoEntrega"},
        {&WSNFe::INFe::kType, "VincularNotaFiscal", kTempuri + "INFe/VincularNotaFiscal"},
        {&WSMDFe::IMDFe::kType, "BuscarMDFes", kTempuri + "IMDFe/BuscarMDFes"},
        {&ApisulLog::ISMP::kType, "InsereSMP", kTempuri + "ISMP/InsereSMP"},
        {&ApisulLog::ISMP::kType, "CancelaSMP", kTempuri + "ISMP/CancelaSMP"},
        {&WS_MDE::ISDM::kType, "ConsultaNotasDestinadas", "urn:U_SDM-ISDM#ConsultaNotasDestinadas"},
        {&WS_CEP::ISDMCep::kType, "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep"},
        {&U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::kType, "getRotas", kTempuri + "getRotas"},
        {&InvoiceCareServices1::InvoiceCareServicesSoap::kType, "ObterDadosNFe", kTempuri + "ObterDadosNFe"},
        {&WSIntegracaoSafeTrace::LeitorCarnesWS::kType, "xml", ""},
        {&WS_PamCard::WSTransacional::kType, "execute", ""},
        {&WSIntegracaoRavex::SiviraFullWebServiceSoap::kType, "RetornarAnomalias",
         "http://ravex.invalid/sivirafull/Service.asmx/RetornarAnomalias"},
        {&WSIntegracaoRavex::SiviraFullWebServiceHttpGet::kType, "RetornarAnomalias", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        auto e = InvRegistry().Interface(*c.intf);
        ASSERT_TRUE(e);
        // The action is computed per operation from the interface's registration.
        EXPECT_EQ(e->SOAPAction(c.operation), c.action);
    }
}

// The namespace, encoding and three option flags an interface is expected to keep.
struct OptionCase {
    const soap::TypeInfo* intf;
    const char* nameSpace;
    const char* encoding;
    bool document, defaultAction, hasNamespace;
};

// Registering an interface again with another namespace and encoding leaves the first
// registration's values and options in place. SOAP 1.2 is set for none of them.
TEST_F(Registration, InterfaceOptionsStayAfterASecondRegistration) {
    InitializeBindings();
    const OptionCase cases[] = {
        {&WSCargas::ICargas::kType, "http://tempuri.org/", "utf-8", true, true, true},
        {&WS_CEP::ISDMCep::kType, "urn:U_SDM-ISDMCep", "utf-8", false, true, true},
        {&WS_PamCard::WSTransacional::kType, "http://pamcard.invalid", "", true, true, true},
        {&WSIntegracaoSafeTrace::LeitorCarnesWS::kType, "http://safetrace.invalid/", "UTF-8", true, true,
         true},
        {&WSIntegracaoRavex::SiviraFullWebServiceHttpPost::kType,
         "http://ravex.invalid/sivirafull/Service.asmx", "utf-8", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.intf->name));
        // This second registration must not take effect.
        InvRegistry().RegisterInterface(*c.intf, "urn:another", "latin1");
        auto e = InvRegistry().Interface(*c.intf);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->nameSpace, c.nameSpace);
        EXPECT_EQ(e->wsdlEncoding, c.encoding);
        EXPECT_EQ(e->HasOption(soap::InvokeOption::ioDocument), c.document);
        EXPECT_EQ(e->HasOption(soap::InvokeOption::ioHasDefaultSOAPAction), c.defaultAction);
        EXPECT_EQ(e->HasOption(soap::InvokeOption::ioHasNamespace), c.hasNamespace);
        EXPECT_FALSE(e->HasOption(soap::InvokeOption::ioSOAP12));
    }
    // The GUID also stays as the first registration set it.
    EXPECT_EQ(InvRegistry().Interface(WSCargas::ICargas::kType)->guid,
              "{84AE44A1-D31A-3469-0250-07F89224BC94}");
}

// present false means the registry holds no entry for that parameter. flags and nameSpace are
// checked only when an entry exists.
struct ParamCase {
    const soap::TypeInfo* intf;
    const char* method;
    const char* param;
    bool present;
    int flags;
    std::string nameSpace;
};

// Only some parameters get an entry. The flags are compared as plain numbers, and the namespace
// info is the exact bracketed text the registry stores.
TEST_F(Registration, ParameterEntriesAndTheirFlags) {
    InitializeBindings();
    const std::string enums = "[Namespace=\"" + kDc + "Dominio.Enumeradores\"]";
    const std::string vev = "[Namespace=\"" + kDc + "VEV.WebService\"]";
    const ParamCase cases[] = {
        {&WSCargas::ICargas::kType, "AverbarCarga", "forma", true, 0, enums},
        {&WSCargas::ICargas::kType, "AverbarCarga", "protocoloIntegracaoCarga", false, 0, ""},
        {&WSCargas::ICargas::kType, "AverbarCarga", "novoValorMercadoria", false, 0, ""},
        {&WSCargas::ICargas::kType, "CriarFaixaTemperatura", "faixaInicial", false, 0, ""},
        {&WSCargas::ICargas::kType, "AtualizarFaixaTemperatura", "faixaInicial", true, 4, ""},
        {&WSCargas::ICargas::kType, "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true,
         4, ""},
        {&WSCargas::ICargas::kType, "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false, 0,
         ""},
        {&WSCargas::ICargas::kType, "AgruparCargas", "ProtocoloCargas", true, 4,
         "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"int\"]"},
        {&WSCargas::ICargas::kType, "BuscarDocumentacao", "protocolo", true, 4,
         "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Documentos\"]"},
        {&WSCargas::ICargas::kType, "TransferirPedidoEntreCargas", "protocoloFinal", true, 4,
         "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.WebService.Carga\"]"},
        {&WSCargas::ICargas::kType, "AtualizarPrevisaoEntrega", "AtualizarPrevisaoEntregaResult", true, 4,
         vev},
        {&WSNFe::INFe::kType, "EnviarArquivoXMLNFe", "arquivo", true, 0,
         "[Namespace=\"http://schemas.microsoft.com/Message\"]"},
        {&WS_PamCard::WSTransacional::kType, "execute", "arg0", true, 8, ""},
        {&WS_PamCard::WSTransacional::kType, "execute", "return", true, 8, "[ArrayItemName=\"fields\"]"},
        {&WS_CEP::ISDMCep::kType, "ConsultaCep", "cep", false, 0, ""},
        {&ApisulLog::ISMP::kType, "InserePontoSMP", "listPontoSMP", true, 4,
         "[Namespace=\"" + kDc +
             "ApisulLog.Integracao.Modelo\", ArrayItemName=\"SMPPontoModeloIntegracao\"]"},
        {&ApisulLog::ISMP::kType, "InserePontoSMP", "idSMP", false, 0, ""},
        {&ApisulLog::ISMP::kType, "InserePontoSMP", "token", false, 0, ""},
        {&ApisulLog::ISMP::kType, "InserePreSMP", "InserePreSMPResult", true, 4,
         "[Namespace=\"" + kDc + "ApisulLog.Negocio.Integracao.Modelo.Retorno\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "." + c.param);
        auto p = InvRegistry().Param(*c.intf, c.method, c.param);
        // When the entry is expected to be absent, the case ends after this check.
        ASSERT_EQ(p.has_value(), c.present);
        if (!p) continue;
        EXPECT_EQ(p->flags, c.flags);
        EXPECT_EQ(p->namespaceInfo, c.nameSpace);
    }
}

// An operation with no parameters has one entry, its result, named after the operation plus
// "Result". Its method flags are 5, and its return info names that result.
TEST_F(Registration, OperationsWithoutParametersHaveOnlyTheirMethodAndResult) {
    InitializeBindings();
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SCOPED_TRACE(op);
        auto m = InvRegistry().Method(WSCargas::ICargas::kType, op);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->flags, 5);
        EXPECT_EQ(m->returnInfo, "[ReturnName=\"" + std::string(op) + "Result\"]");
        ASSERT_EQ(m->params.size(), 1u);
        EXPECT_EQ(m->params[0].name, std::string(op) + "Result");
    }
    // The parameters stand in their order, the result last.
    auto m = InvRegistry().Method(WSCargas::ICargas::kType, "AverbarCarga");
    ASSERT_TRUE(m);
    std::vector<std::string> names;
    for (const auto& p : m->params)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"numeroBooking", "numeroOrgemServico", "forma",
                                               "AverbarCargaResult"}));
    // The execute operation carries flags 9 and names its result "return".
    auto pam = InvRegistry().Method(WS_PamCard::WSTransacional::kType, "execute");
    ASSERT_TRUE(pam);
    EXPECT_EQ(pam->flags, 9);
    EXPECT_EQ(pam->returnInfo, "[ReturnName=\"return\"]");
    // The small rpc interfaces keep the runtime's defaults.
    EXPECT_FALSE(InvRegistry().Method(WS_CEP::ISDMCep::kType, "ConsultaCep"));
}

// Method and parameter lookups match names in any case, while member-info lookups need the exact
// case. value_or("") turns a missing entry into a plain mismatch rather than an access to an empty
// result.
TEST_F(Registration, LookupsOfMethodsIgnoreCaseAndOfItemNamesDoNot) {
    InitializeBindings();
    EXPECT_TRUE(InvRegistry().Method(WSCargas::ICargas::kType, "gerarencaixeretira"));
    EXPECT_TRUE(InvRegistry().Param(WSCargas::ICargas::kType, "AVERBARCARGA", "FORMA"));
    EXPECT_EQ(RemClassRegistry().MemberInfoOf(Embarcador_Carga::Viagem::kType, "Schedules").value_or(""),
              "[ArrayItemName=\"Schedule\"]");
    EXPECT_EQ(RemClassRegistry().MemberInfoOf(Embarcador_Carga::Viagem2::kType, "Schedules").value_or(""),
              "[ArrayItemName=\"Schedule\"]");
    EXPECT_FALSE(RemClassRegistry().MemberInfoOf(Embarcador_Carga::Viagem::kType, "schedules"));
}

// Initializing twice leaves the same dump, so registration is idempotent. After ClearAll the dump
// is empty, and a fresh initialization rebuilds exactly the first dump.
TEST_F(Registration, ASecondInitializationChangesNothingAndAfterTheFinalizationOneRegistersAgain) {
    InitializeBindings();
    const std::string once = soap::DumpRegistries();
    InitializeBindings();
    EXPECT_EQ(soap::DumpRegistries(), once);
    ClearAll();
    EXPECT_EQ(soap::DumpRegistries(), "");
    InitializeBindings();
    EXPECT_EQ(soap::DumpRegistries(), once);
}

// The type descriptions form a parent chain three levels deep that ends in null, and the root
// holds no members of its own. A second chain is collected name by name from RetornoInsereSMP up
// to RetornoModelo2.
TEST(Extensions, ADerivedTypeClassDerivesFromItsBasesTypeClass) {
    using namespace ApisulLog_Integracao_Modelo;
    const soap::TypeInfo& t = SMPPontoReprogramacaoModeloIntegracao2::kType;
    ASSERT_EQ(t.parent, &SMPPontoModeloIntegracao2::kType);
    ASSERT_EQ(t.parent->parent, &BaseModeloIntegracao2::kType);
    EXPECT_EQ(t.parent->parent->parent, nullptr);
    EXPECT_TRUE(BaseModeloIntegracao2::kType.members.empty());
    using namespace ApisulLog_Integracao_Modelo_Retorno;
    std::vector<std::string> chain;
    for (const soap::TypeInfo* p = &RetornoInsereSMP::kType; p; p = p->parent)
        chain.emplace_back(p->name);
    EXPECT_EQ(chain, (std::vector<std::string>{"RetornoInsereSMP", "RetornoInsereSMP2",
                                               "RetornoMensagemModelo2", "RetornoModelo2"}));
}

// Each enumerator's ordinal equals its index in the values list: TipoIntegracao has 117 values, so
// the last, Deca, is 116. The stored names keep their accents even where the C++ identifier drops
// them, as with Poupanca and "Poupança".
TEST(Enumerations, OrdinalsFollowTheValueOrderAndNamesKeepTheirAccents) {
    using Embarcador_Enumeradores::TipoContaBanco;
    using Embarcador_Enumeradores::TipoIntegracao;
    EXPECT_EQ(Embarcador_Enumeradores::TipoIntegracao_Type.values.size(), 117u);
    EXPECT_EQ(static_cast<int>(TipoIntegracao::NaoInformada), 0);
    EXPECT_EQ(Embarcador_Enumeradores::TipoIntegracao_Type.values[116], "Deca");
    EXPECT_EQ(static_cast<int>(TipoIntegracao::Deca), 116);
    const auto& embarcacao = Embarcador_Enumeradores::TipoEmbarcacao_Type.values;
    ASSERT_EQ(embarcacao.size(), 56u);
    EXPECT_EQ(embarcacao[0], "Nenhum");
    EXPECT_EQ(embarcacao[55], "Psv");
    EXPECT_EQ(static_cast<int>(Embarcador_Enumeradores::TipoEmbarcacao::Psv), 55);
    EXPECT_NE(std::find(embarcacao.begin(), embarcacao.end(), "LançamentoDeLinhas"), embarcacao.end());
    EXPECT_EQ(Embarcador_Enumeradores::TipoContaBanco_Type.values[static_cast<int>(TipoContaBanco::Poupanca)],
              "Poupança");
    using Dominio_Enumeradores::OpcaoSimNao;
    EXPECT_EQ(static_cast<int>(OpcaoSimNao::Nao), 0);
    EXPECT_EQ(static_cast<int>(OpcaoSimNao::Sim), 1);
    EXPECT_EQ(static_cast<int>(OpcaoSimNao::Todos), 2);
    EXPECT_EQ(Dominio_Enumeradores::OpcaoSimNao_Type.values[2], "Todos");
}

} // namespace
} // namespace zanto::webservice
