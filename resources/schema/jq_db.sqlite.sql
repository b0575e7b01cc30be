-- The chat store as it ships: its tables at the version its upgrade script reaches.
CREATE TABLE tab_version (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, value TEXT);
INSERT INTO tab_version (type, value) VALUES ('dbver', '1');

CREATE TABLE tab_msg (
  mid INTEGER,
  jqid INTEGER,
  tel TEXT,
  caption TEXT,
  msg TEXT,
  datetime REAL,
  cid INTEGER,
  type INTEGER,
  state INTEGER,
  who INTEGER,
  result INTEGER,
  extra TEXT,
  msgtype INTEGER,
  filetransstate INTEGER,
  orgid INTEGER,
  txtid TEXT,
  tojqid INTEGER,
  title TEXT,
  uuid TEXT,
  guid TEXT,
  guidlist TEXT,
  comeFrom TEXT
);

CREATE TABLE tab_BusinessCard (
  cid INTEGER,
  name TEXT,
  sex INTEGER,
  duty TEXT,
  company TEXT,
  address TEXT,
  mobileTel TEXT,
  phoneNum TEXT,
  email TEXT,
  caption TEXT,
  profession TEXT,
  web TEXT,
  twoCode TEXT,
  fax TEXT,
  brithday TEXT,
  nickName TEXT,
  location TEXT,
  imgName TEXT,
  state INTEGER,
  jqid INTEGER
);
