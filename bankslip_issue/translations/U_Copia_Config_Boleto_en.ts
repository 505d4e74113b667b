<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Copia_Config_Boleto</name>
    <message>
        <source>Copiar Configuração do Boleto de um Banco para Outro</source>
        <translation>Copy Slip Configuration from One Bank to Another</translation>
    </message>
    <message>
        <source>Banco Origem</source>
        <translation>Source Bank</translation>
    </message>
    <message>
        <source>Tipo CodBar</source>
        <translation>Barcode Type</translation>
    </message>
    <message>
        <source>Banco Destino</source>
        <translation>Destination Bank</translation>
    </message>
</context>
</TS>
