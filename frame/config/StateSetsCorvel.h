// The countries overlay's own sets, both in the group "StateData/": the cities of each country
// ("ConfigCitySet.xml") and each country's overview facts ("ConfigStateGaiKuangSet.xml").
#pragma once

#include "frame/config/ConfigRecord.h"

namespace globe {

// A country's capital and up to ten cities, each named in Chinese (C) and in the second language (J).
struct CityItemCorvel {
  // Stays 0 in a record that was not filled from a file, so 0 alone does not prove that an item
  // with that id was read.
  int id = 0;  // attribute "id"
  ConfigText AssetName;
  ConfigText CountryCName;
  ConfigText CountryJName;
  ConfigText CapitalChineseName;
  ConfigText CapitalJapaneseName;
  // The number pairs the two names: CityC3 and CityJ3 are one city in two languages. Each slot is
  // a field of its own, not a list element, so code that walks the cities has to name all twenty
  // fields, and an eleventh city needs two more fields here and two more elements in DescribeXml.
  ConfigText CityC1, CityJ1, CityC2, CityJ2, CityC3, CityJ3, CityC4, CityJ4, CityC5, CityJ5;
  ConfigText CityC6, CityJ6, CityC7, CityJ7, CityC8, CityJ8, CityC9, CityJ9, CityC10, CityJ10;

  // Each string is the name in the file and each member pointer the field it fills. Renaming a
  // field leaves the file format alone; changing a string does not.
  static void DescribeXml(engine::XmlRecord<CityItemCorvel>& x) {
    using C = CityItemCorvel;
    x.Attribute("id", &C::id)
        .Element("AssetName", &C::AssetName)
        .Element("CountryCName", &C::CountryCName)
        .Element("CountryJName", &C::CountryJName)
        .Element("CapitalChineseName", &C::CapitalChineseName)
        .Element("CapitalJapaneseName", &C::CapitalJapaneseName)
        .Element("CityC1", &C::CityC1).Element("CityJ1", &C::CityJ1)
        .Element("CityC2", &C::CityC2).Element("CityJ2", &C::CityJ2)
        .Element("CityC3", &C::CityC3).Element("CityJ3", &C::CityJ3)
        .Element("CityC4", &C::CityC4).Element("CityJ4", &C::CityJ4)
        .Element("CityC5", &C::CityC5).Element("CityJ5", &C::CityJ5)
        .Element("CityC6", &C::CityC6).Element("CityJ6", &C::CityJ6)
        .Element("CityC7", &C::CityC7).Element("CityJ7", &C::CityJ7)
        .Element("CityC8", &C::CityC8).Element("CityJ8", &C::CityJ8)
        .Element("CityC9", &C::CityC9).Element("CityJ9", &C::CityJ9)
        .Element("CityC10", &C::CityC10).Element("CityJ10", &C::CityJ10);
  }
};

// The file nests three levels: the root CitySet, the container Citys, then one City element per
// country. The root is written without the suffix that the record's name has.
GLOBE_CONFIG_SET(CitySetCorvel, CityItemCorvel, Citys, "CitySet", "Citys", "City");

// A country's overview. The second-language name is kept in the element "English".
struct StateGaiKuangItemCorvel {
  int id = 0;  // attribute "id"
  ConfigText Chinese;
  ConfigText Japanese;  // element "English"
  ConfigText AssetName;
  ConfigText StateFullName;
  ConfigText Capital;
  ConfigText Location;
  // Area, Population and the other facts are text, not numbers, so units and separators stay as
  // the file has them. Code that wants to compare or add them must parse them first.
  ConfigText Area;
  ConfigText Population;
  ConfigText NationalDay;
  ConfigText Language;
  ConfigText Nation;
  ConfigText Religion;
  ConfigText Administrative;
  ConfigText Party;
  ConfigText BuildRelations;
  ConfigText TimeChange;
  ConfigText Currency;
  ConfigText InternationalTelephoneCode;

  // Element and field names agree here except for one pair: the element English fills the field
  // Japanese. A new field needs its own element line, since a field that is not named in this
  // chain has no link to the file.
  static void DescribeXml(engine::XmlRecord<StateGaiKuangItemCorvel>& x) {
    using S = StateGaiKuangItemCorvel;
    x.Attribute("id", &S::id)
        .Element("Chinese", &S::Chinese)
        .Element("English", &S::Japanese)
        .Element("AssetName", &S::AssetName)
        .Element("StateFullName", &S::StateFullName)
        .Element("Capital", &S::Capital)
        .Element("Location", &S::Location)
        .Element("Area", &S::Area)
        .Element("Population", &S::Population)
        .Element("NationalDay", &S::NationalDay)
        .Element("Language", &S::Language)
        .Element("Nation", &S::Nation)
        .Element("Religion", &S::Religion)
        .Element("Administrative", &S::Administrative)
        .Element("Party", &S::Party)
        .Element("BuildRelations", &S::BuildRelations)
        .Element("TimeChange", &S::TimeChange)
        .Element("Currency", &S::Currency)
        .Element("InternationalTelephoneCode", &S::InternationalTelephoneCode);
  }
};

// Unlike CitySet, this root carries the same suffix as the record's name, so neither root can be
// derived from the other.
GLOBE_CONFIG_SET(StateGaiKuangSetCorvel, StateGaiKuangItemCorvel, StateGaiKuangs, "StateGaiKuangSetCorvel",
                 "StateGaiKuangs", "StateGaiKuang");

}  // namespace globe
